#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Decimal text of a signed 32-bit integer, with a leading minus for negatives.
std::string IntToStr(int32_t value);

// The bytes of a whole file named as the programs name files. Throws "Cannot open file <path>",
// the path as given, when it is missing, not a regular file, or cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string &path);
