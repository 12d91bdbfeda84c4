#pragma once
// Files named the way the programs name them, over the host's file system.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace os {

// The host path of a file or folder the programs name. Either separator may be used, and
// a component missing under its exact name is looked up ignoring letter case, so
// "pegwyn/col1.bmp" finds "Pegwyn/col1.bmp".
//   "c:\a\b", "c:/a/b", "c:"  on drive c (Drives.h); ".." stops at the drive's root
//   "\a"                      from the root of the current folder's drive ("/" under no drive)
//   "/tmp/x"                  a host path, taken as it is
//   "a\b"                     relative to the current folder
// A drive letter missing from the table gives a path that does not exist.
std::string HostPath(const std::string &path);

// Reads a whole regular file; nothing when it is missing, not a regular file, or unreadable.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string &path);

// The current folder in Windows form, "c:\games\kv", on its closest drive; a folder under no
// drive comes as its host path ("/srv/kv"), which HostPath maps back to itself. Empty when the
// current folder no longer exists.
std::string GetCurrentDir();

// Makes the folder the current folder; false when it is missing, cannot be entered, is a
// link, or is reached through a link below its drive's folder (Files.h).
bool SetCurrentDir(const std::string &path);

} // namespace os
