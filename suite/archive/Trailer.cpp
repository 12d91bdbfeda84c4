#include "suite/archive/Trailer.h"
#include <algorithm>

namespace suite {
namespace {

constexpr std::array<uint8_t, 8> kMagic = {'K', 'V', 'S', 'H', 'A', 'R', 0x1A, 0x01};

void PutLittleEndian(uint64_t value, uint8_t *out) {
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t GetLittleEndian(const uint8_t *in) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

} // namespace

TrailerBytes EncodeTrailer(const PayloadRange &range) {
    TrailerBytes trailer{};
    PutLittleEndian(range.offset, trailer.data());
    PutLittleEndian(range.size, trailer.data() + 8);
    std::copy(kMagic.begin(), kMagic.end(), trailer.begin() + 16);
    return trailer;
}

std::optional<PayloadRange> DecodeTrailer(const TrailerBytes &trailer, uint64_t fileSize) {
    if (fileSize < kTrailerSize) return std::nullopt;
    if (!std::equal(kMagic.begin(), kMagic.end(), trailer.begin() + 16)) return std::nullopt;
    const PayloadRange range{GetLittleEndian(trailer.data()), GetLittleEndian(trailer.data() + 8)};
    // Compared without adding, so that no pair of huge values can wrap around to a match.
    const uint64_t payloadEnd = fileSize - kTrailerSize;
    if (range.offset > payloadEnd || range.size != payloadEnd - range.offset) return std::nullopt;
    return range;
}

} // namespace suite
