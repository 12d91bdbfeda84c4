#pragma once
// Files named the way the programs name them, over the host's file system.
#include <cstdint>
#include <string>
#include <vector>

namespace os {

// The host path of a file or folder the programs name. Either separator may be used, and
// a component missing under its exact name is looked up ignoring letter case, so
// "pegwyn/col1.bmp" finds "Pegwyn/col1.bmp".
std::string HostPath(const std::string &path);

// Reads a whole file. Throws Exception("Cannot open file <path>"), the path as given.
std::vector<uint8_t> ReadWholeFile(const std::string &path);

} // namespace os
