#pragma once
#include <cstdint>
#include <string>

// Decimal text of a signed 32-bit integer, with a leading minus for negatives.
std::string IntToStr(int32_t value);
