#pragma once
// What the BMP reader and writers share of the file format.
#include <cstdint>
#include <vector>

namespace bmp_format {

// The largest picture we take: far beyond any artwork, small enough to hold in memory.
constexpr uint64_t kMaxPixels = uint64_t(64) << 20;
constexpr uint32_t kFileHeaderSize = 14, kInfoHeaderSize = 40;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// The files' numbers are little-endian whatever the machine.
inline void PutU16(std::vector<uint8_t> &out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

inline void PutU32(std::vector<uint8_t> &out, uint32_t value) {
    PutU16(out, value);
    PutU16(out, value >> 16);
}

} // namespace bmp_format
