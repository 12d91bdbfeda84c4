#pragma once
// The trailer that the packer writes behind the zip payload, so that the program finds its
// own payload without searching: the last 24 bytes of the program file hold the payload's
// offset (8 bytes, little-endian), its size (8 bytes, little-endian) and the magic
// "KVSHAR", 0x1A, 0x01 (the last byte is the trailer's version).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace suite {

// Where the zip payload lies inside the program file.
struct PayloadRange {
    uint64_t offset = 0;
    uint64_t size = 0;
};

inline constexpr size_t kTrailerSize = 24;
using TrailerBytes = std::array<uint8_t, kTrailerSize>;

TrailerBytes EncodeTrailer(const PayloadRange &range);

// The payload a file of `fileSize` bytes ending in `trailer` holds, or nothing when the
// magic is wrong or the payload does not end exactly where the trailer begins: a file cut
// short or padded after packing is refused rather than read at the wrong place.
std::optional<PayloadRange> DecodeTrailer(const TrailerBytes &trailer, uint64_t fileSize);

} // namespace suite
