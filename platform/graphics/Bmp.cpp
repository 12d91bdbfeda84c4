#include "platform/graphics/Bmp.h"
#include "platform/graphics/BmpFormat.h"
#include "platform/rtl/Exception.h"
#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

using namespace bmp_format;

// A run-length stream can stand for a large area in a few bytes; a real picture never packs
// more pixels than this into each byte of its stream, so a tiny file cannot claim a huge one.
constexpr uint64_t kMaxPixelsPerRleByte = 1024;

[[noreturn]] void Refuse() { throw Exception(messages::InvalidBitmap); }

// Little-endian fields of the file; every read is checked against the end of the bytes.
class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t Size() const { return bytes_.size(); }
    uint8_t U8(size_t at) const {
        if (at >= bytes_.size()) Refuse();
        return bytes_[at];
    }
    uint16_t U16(size_t at) const { return uint16_t(U8(at) | U8(at + 1) << 8); }
    uint32_t U32(size_t at) const { return U16(at) | uint32_t(U16(at + 2)) << 16; }
    // `count` bytes from `at`, all checked at once.
    const uint8_t *Bytes(size_t at, size_t count) const {
        if (count == 0) return nullptr;
        if (at >= bytes_.size() || count > bytes_.size() - at) Refuse();
        return bytes_.data() + at;
    }

  private:
    std::span<const uint8_t> bytes_;
};

// Where one colour channel sits in a 16- or 32-bit pixel.
struct Channel {
    uint32_t mask = 0;
    int shift = 0, bits = 0;
};

// Masks must be one run of bits inside the pixel, or the colour would be meaningless.
Channel MakeChannel(uint32_t mask, int bpp) {
    if (bpp < 32 && (mask >> bpp) != 0) Refuse();
    if (mask == 0) return {};
    const int shift = std::countr_zero(mask);
    const uint32_t run = mask >> shift;
    if ((run & (run + 1)) != 0) Refuse();
    return {mask, shift, std::popcount(mask)};
}

// Widens or narrows a channel to 8 bits, rounding, so that its full value stays full.
uint8_t Scale(uint32_t pixel, const Channel &c) {
    if (c.bits == 0) return 0;
    const uint32_t value = (pixel & c.mask) >> c.shift;
    if (c.bits >= 8) return uint8_t(value >> (c.bits - 8));
    const uint32_t full = (1u << c.bits) - 1;
    return uint8_t((value * 255 + full / 2) / full);
}

// What the headers say about the picture, checked to be consistent with the file.
struct Layout {
    int width = 0, height = 0;
    bool topDown = false;
    int bpp = 0;
    uint32_t compression = kRgb;
    Channel channels[3];
    std::vector<TColor> palette;
    size_t pixelsAt = 0;
};

bool IsRle(const Layout &l) { return l.compression == kRle8 || l.compression == kRle4; }

// The depths each compression allows; run-length pictures are always stored bottom-up.
bool DepthFitsCompression(const Layout &l) {
    switch (l.compression) {
    case kRgb:
        return l.bpp == 1 || l.bpp == 4 || l.bpp == 8 || l.bpp == 16 || l.bpp == 24 || l.bpp == 32;
    case kRle8:
        return l.bpp == 8 && !l.topDown;
    case kRle4:
        return l.bpp == 4 && !l.topDown;
    case kBitfields:
        return l.bpp == 16 || l.bpp == 32;
    default:
        return false;
    }
}

// Reads the size fields of either the OS/2 core header or the Windows info headers, and
// returns how many palette entries the info header declares (0 meaning "all").
uint32_t ReadDimensions(const ByteReader &in, uint32_t headerSize, Layout &l) {
    if (headerSize == 12) {
        l.width = in.U16(18);
        l.height = in.U16(20);
        l.bpp = in.U16(24);
        return 0;
    }
    const int32_t height = int32_t(in.U32(22));
    if (height == INT32_MIN) Refuse();
    l.width = int32_t(in.U32(18));
    l.height = height < 0 ? -height : height;
    l.topDown = height < 0;
    l.bpp = in.U16(28);
    l.compression = in.U32(30);
    return in.U32(46);
}

// Bit masks follow a plain info header but sit inside the larger ones; either way at 54.
// Uncompressed 16- and 32-bit pictures have fixed ones.
void ReadChannels(const ByteReader &in, Layout &l) {
    constexpr uint32_t kMasks555[3] = {0x7C00, 0x03E0, 0x001F};
    for (int i = 0; i < 3; ++i) {
        const uint32_t mask = l.compression == kBitfields ? in.U32(54 + 4 * i)
                              : l.bpp == 32               ? 0xFF0000u >> (8 * i)
                                                          : kMasks555[i];
        l.channels[i] = MakeChannel(mask, l.bpp);
    }
}

// Reads the palette that lies between the headers and the pixels. An OS/2 file has
// three-byte entries and as many as fit there, up to 2^bpp.
void ReadPalette(const ByteReader &in, size_t at, uint32_t declared, bool core, Layout &l) {
    const size_t entryBytes = core ? 3 : 4;
    size_t count = size_t(1) << l.bpp;
    if (core)
        count = std::min(count, (l.pixelsAt - std::min(at, l.pixelsAt)) / entryBytes);
    else if (declared != 0)
        count = std::min<size_t>(count, declared);
    if (count == 0 || at + count * entryBytes > l.pixelsAt) Refuse();
    for (size_t i = 0; i < count; ++i, at += entryBytes)
        l.palette.push_back(RGB(in.U8(at + 2), in.U8(at + 1), in.U8(at)));
}

// Stored rows are padded to a multiple of four bytes.
uint64_t RowBytes(const Layout &l) { return (uint64_t(l.width) * l.bpp + 31) / 32 * 4; }

// Checks the pixel count against our cap and against what the file can hold.
void CheckSize(const ByteReader &in, const Layout &l) {
    const uint64_t pixels = uint64_t(l.width) * uint64_t(l.height);
    const uint64_t available = in.Size() - l.pixelsAt;
    if (l.width <= 0 || l.height <= 0 || pixels > kMaxPixels) Refuse();
    if (IsRle(l)) {
        if (pixels > available * kMaxPixelsPerRleByte) Refuse();
        return;
    }
    if (RowBytes(l) * uint64_t(l.height) > available) Refuse();
}

// Settles everything the headers say before a single pixel is allocated, refusing any
// header that contradicts itself or the length of the file.
Layout ReadLayout(const ByteReader &in) {
    if (in.U8(0) != 'B' || in.U8(1) != 'M') Refuse();
    Layout l;
    l.pixelsAt = in.U32(10);
    const uint32_t headerSize = in.U32(14);
    const bool core = headerSize == 12;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        Refuse();
    const uint32_t declaredColours = ReadDimensions(in, headerSize, l);
    size_t tablesAt = kFileHeaderSize + headerSize;
    if (tablesAt > in.Size() || l.pixelsAt > in.Size() || l.pixelsAt < tablesAt) Refuse();
    if (!DepthFitsCompression(l) || (core && l.bpp != 1 && l.bpp != 4 && l.bpp != 8 && l.bpp != 24))
        Refuse();
    if (l.bpp == 16 || l.bpp == 32) ReadChannels(in, l);
    if (l.compression == kBitfields && headerSize == kInfoHeaderSize) tablesAt += 12;
    if (l.bpp <= 8)
        ReadPalette(in, tablesAt, declaredColours, core, l);
    else if (tablesAt > l.pixelsAt)
        Refuse();
    CheckSize(in, l);
    return l;
}

// An index that the palette does not have is refused rather than guessed at: the file is
// corrupt, and showing some other colour would hide it.
TColor PaletteColour(const Layout &l, uint32_t index) {
    if (index >= l.palette.size()) Refuse();
    return l.palette[index];
}

TColor MaskedColour(const Layout &l, uint32_t pixel) {
    return RGB(Scale(pixel, l.channels[0]), Scale(pixel, l.channels[1]),
               Scale(pixel, l.channels[2]));
}

// Uncompressed rows pack 1-, 4- and 8-bit pixels from the high bits down; wider ones are
// little-endian.
TColor StoredPixel(const ByteReader &in, size_t rowAt, int x, const Layout &l) {
    switch (l.bpp) {
    case 1:
        return PaletteColour(l, (in.U8(rowAt + x / 8) >> (7 - x % 8)) & 1);
    case 4:
        return PaletteColour(l, (in.U8(rowAt + x / 2) >> (x % 2 ? 0 : 4)) & 0xF);
    case 8:
        return PaletteColour(l, in.U8(rowAt + x));
    case 16:
        return MaskedColour(l, in.U16(rowAt + size_t(x) * 2));
    case 24: {
        const size_t at = rowAt + size_t(x) * 3;
        return RGB(in.U8(at + 2), in.U8(at + 1), in.U8(at));
    }
    default:
        return MaskedColour(l, in.U32(rowAt + size_t(x) * 4));
    }
}

// A row's packed indices, one byte each, taken from the high bits of each byte down. The two
// depths of nearly every paletted file have a loop of their own: the help pictures and the
// pegs are decoded before the board first shows.
void UnpackIndices(const uint8_t *bytes, int width, int bpp, uint8_t *out) {
    if (bpp == 8) {
        std::copy(bytes, bytes + width, out);
        return;
    }
    if (bpp == 4) {
        for (int x = 0; x + 1 < width; x += 2) {
            out[x] = bytes[x / 2] >> 4;
            out[x + 1] = bytes[x / 2] & 0xF;
        }
        if (width % 2) out[width - 1] = bytes[width / 2] >> 4;
        return;
    }
    const uint32_t mask = (1u << bpp) - 1;
    int x = 0;
    for (const uint8_t *byte = bytes; x < width; ++byte)
        for (int shift = 8 - bpp; shift >= 0 && x < width; shift -= bpp, ++x)
            out[x] = uint8_t((*byte >> shift) & mask);
}

// One row's palette indices; the row's bytes are checked once, and each index against the
// palette as PaletteColour checks it, unless the palette holds every index of the depth.
void ReadIndexRow(const ByteReader &in, size_t rowAt, const Layout &l, uint8_t *out) {
    const int perByte = 8 / l.bpp;
    const size_t used = (size_t(l.width) + perByte - 1) / perByte;
    UnpackIndices(in.Bytes(rowAt, used), l.width, l.bpp, out);
    if (l.palette.size() >= (size_t(1) << l.bpp)) return;
    for (int x = 0; x < l.width; ++x)
        if (out[x] >= l.palette.size()) Refuse();
}

// A picture of few colours keeps one byte a pixel (TBitmap::Indexed).
TBitmap DecodeStoredIndexed(const ByteReader &in, const Layout &l) {
    const size_t rowBytes = RowBytes(l);
    std::vector<uint8_t> indices(size_t(l.width) * size_t(l.height));
    for (int row = 0; row < l.height; ++row) {
        const int y = l.topDown ? row : l.height - 1 - row;
        ReadIndexRow(in, l.pixelsAt + size_t(row) * rowBytes, l, &indices[size_t(y) * l.width]);
    }
    return TBitmap::Indexed(l.width, l.height, std::move(indices), l.palette);
}

// Files store their bottom row first unless the height is negative.
TBitmap DecodeStored(const ByteReader &in, const Layout &l) {
    if (l.bpp <= 8 && l.palette.size() <= 256) return DecodeStoredIndexed(in, l);
    const size_t rowBytes = RowBytes(l);
    std::vector<TColor> pixels(size_t(l.width) * size_t(l.height));
    for (int row = 0; row < l.height; ++row) {
        const int y = l.topDown ? row : l.height - 1 - row;
        const size_t rowAt = l.pixelsAt + size_t(row) * rowBytes;
        for (int x = 0; x < l.width; ++x)
            pixels[size_t(y) * l.width + x] = StoredPixel(in, rowAt, x, l);
    }
    return TBitmap::FromPixels(l.width, l.height, std::move(pixels));
}

// Plays an RLE8 or RLE4 stream: runs of one index, literal runs, and escapes that end a
// line, end the picture or move the pen. Pixels the stream skips keep palette entry 0.
// Some encoders also paint each row's padding out to four bytes; those pixels are dropped,
// but nothing may go past the padded row.
class RleDecoder {
  public:
    RleDecoder(const ByteReader &in, const Layout &l)
        : in_(in), l_(l), nibbles_(l.compression == kRle4),
          paddedWidth_(int(RowBytes(l) * 8 / l.bpp)), picture_(l.width, l.height, l.palette[0]),
          at_(l.pixelsAt) {}

    TBitmap Decode() {
        for (;;) {
            const uint8_t count = Next(), value = Next();
            if (count > 0)
                Run(count, value);
            else if (value == 0)
                MoveTo(0, row_ + 1);
            else if (value == 1)
                return picture_;
            else if (value == 2) {
                const uint8_t dx = Next(), dy = Next();
                MoveTo(x_ + dx, row_ + dy);
            } else
                Literal(value);
        }
    }

  private:
    uint8_t Next() { return in_.U8(at_++); }

    // The pen may rest just past the padded row or the last row, but never further.
    void MoveTo(int x, int row) {
        if (x > paddedWidth_ || row > l_.height) Refuse();
        x_ = x;
        row_ = row;
    }

    void Put(uint8_t byte, int i) {
        if (x_ >= paddedWidth_ || row_ >= l_.height) Refuse();
        const uint8_t index = !nibbles_ ? byte : i % 2 ? byte & 0xF : byte >> 4;
        const TColor colour = PaletteColour(l_, index);
        if (x_ < l_.width) picture_.SetPixel(x_, l_.height - 1 - row_, colour);
        ++x_;
    }

    void Run(int count, uint8_t value) {
        for (int i = 0; i < count; ++i)
            Put(value, i);
    }

    // Literal bytes are padded to an even count.
    void Literal(int count) {
        for (int i = 0; i < count; ++i)
            Put(in_.U8(at_ + (nibbles_ ? i / 2 : i)), i);
        const size_t bytes = nibbles_ ? (count + 1) / 2 : count;
        at_ += bytes + bytes % 2;
    }

    const ByteReader &in_;
    const Layout &l_;
    const bool nibbles_;
    const int paddedWidth_;
    TBitmap picture_;
    size_t at_;
    int x_ = 0, row_ = 0;
};

} // namespace

TBitmap DecodeBmp(std::span<const uint8_t> bytes) {
    const ByteReader in(bytes);
    const Layout layout = ReadLayout(in);
    if (IsRle(layout)) return RleDecoder(in, layout).Decode();
    return DecodeStored(in, layout);
}
