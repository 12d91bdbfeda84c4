#pragma once
// The names the target system can keep. Its calls refuse some names outright, but quietly
// change others (a trailing dot or space is dropped) or take them for something else (a
// device), and its paths have a length limit. A program that is about to make many files
// judges every name with these first, so that it refuses a name before anything is made
// rather than midway. Both sides judge alike, so that a distribution behaves the same on
// either system.
#include <cstddef>
#include <string>

namespace os {

// The longest full name, drive root included ("c:\a\b.txt"), that the target system takes
// for a file; and for a folder, which must leave room below it for a name of 8.3 form.
inline constexpr size_t kLongestFilePath = 259;
inline constexpr size_t kLongestFolderPath = 247;

// True when the target system keeps `name` as written as the name of one file or folder in a
// folder: not empty, at most 255 characters, none of its separators, reserved characters or
// control characters, no trailing dot or space (which the system drops), and no device name
// ("CON", "nul.txt", "com1", ...) in any letter case, with or without an extension.
bool IsKeepableName(const std::string &name);

// True when the two names stand for the same entry on the target system, whose names
// ignore letter case.
bool SameName(const std::string &a, const std::string &b);

} // namespace os
