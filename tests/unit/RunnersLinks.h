#pragma once
// Links for the tests of a Windows program under Wine, which cannot make a link itself
// (CreateSymbolicLink is not implemented there): the test runner names a host program that
// makes one (KV_LINK_MAKER) and a folder drive of its own (KV_DRIVE_LINKS) that holds the
// tests' scratch folders and that it removes whole afterwards, links and all, since a
// Windows program there cannot remove a link either. Windows only.
#include <optional>
#include <string>

namespace runners_links {

inline constexpr const char *kWhyNone =
    "the test runner named no program that makes links and no drive for them (KV_LINK_MAKER, "
    "KV_DRIVE_LINKS): a Windows program under Wine cannot make a link";

// The links drive's root, such as "m:\", when the runner named both; nothing otherwise.
std::optional<std::string> DriveRoot();

// Makes `link`, leading to `target`, both named relative to `folder` with '/' between
// folders; returns once the system shows the link, or false when it was not made.
bool MakeLink(const std::string &folder, const std::string &link, const std::string &target);

// True when the system shows what the name finds as a link (a reparse point). Wine 8 shows only
// a link to a folder so: a link to a file looks like the file it leads to.
bool ShownAsLink(const std::string &path);

} // namespace runners_links
