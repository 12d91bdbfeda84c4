#!/bin/sh
# Makes a symbolic link on the host for a test program under Wine, which cannot make one
# itself: started by the test (a Windows program can start a host program there) in its
# scratch folder, with both names relative to that folder.
#   make_link.sh LINK TARGET
exec ln -s -- "$(pwd)/$2" "$1"
