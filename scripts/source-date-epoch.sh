# Sourced by the scripts that build a distribution: the one time that every time stamp of the
# distribution takes (the archive's entries, the zip's), SOURCE_DATE_EPOCH as given, or else
# the time of the commit checked out, so that two builds of one commit give the same bytes. A
# tree that is no git checkout takes 2000-01-01, the packer's own time without one.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null || echo 946684800)}
export SOURCE_DATE_EPOCH
