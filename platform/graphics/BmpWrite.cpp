// Writing pictures as uncompressed, bottom-up BMP files.
#include "platform/graphics/Bmp.h"
#include "platform/graphics/BmpFormat.h"
#include <algorithm>
#include <stdexcept>

namespace {

using namespace bmp_format;

// Refuses pictures that no reader, ours included, would take back.
size_t EncodedRowBytes(const TBitmap &picture, int bpp) {
    if (picture.Empty()) throw std::invalid_argument("cannot encode an empty picture");
    if (uint64_t(picture.Width()) * picture.Height() > kMaxPixels)
        throw std::invalid_argument("picture too large to encode");
    return (size_t(picture.Width()) * bpp + 31) / 32 * 4;
}

// Both headers of a bottom-up BI_RGB file, followed by the palette.
std::vector<uint8_t> Headers(const TBitmap &picture, int bpp, const std::vector<TColor> &palette) {
    const uint32_t imageBytes = uint32_t(EncodedRowBytes(picture, bpp) * picture.Height());
    const uint32_t pixelsAt = kFileHeaderSize + kInfoHeaderSize + 4 * uint32_t(palette.size());
    std::vector<uint8_t> out{'B', 'M'};
    for (uint32_t field : {pixelsAt + imageBytes, 0u, pixelsAt, kInfoHeaderSize,
                           uint32_t(picture.Width()), uint32_t(picture.Height())})
        PutU32(out, field);
    PutU16(out, 1);
    PutU16(out, bpp);
    for (uint32_t field : {uint32_t(kRgb), imageBytes, 2835u, 2835u, uint32_t(palette.size()), 0u})
        PutU32(out, field);
    for (TColor c : palette)
        PutU32(out, c);
    return out;
}

} // namespace

std::vector<uint8_t> EncodeBmp(const TBitmap &picture) {
    std::vector<uint8_t> out = Headers(picture, 24, {});
    const size_t padding = EncodedRowBytes(picture, 24) - size_t(picture.Width()) * 3;
    for (int y = picture.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor c = picture.Pixel(x, y);
            out.insert(out.end(), {BlueOf(c), GreenOf(c), RedOf(c)});
        }
        out.insert(out.end(), padding, 0);
    }
    return out;
}

std::vector<uint8_t> EncodeBmp4(const TBitmap &picture, const std::vector<TColor> &palette) {
    if (palette.size() > 16) throw std::invalid_argument("a 4-bit palette holds 16 colours");
    std::vector<uint8_t> out = Headers(picture, 4, palette);
    const size_t rowBytes = EncodedRowBytes(picture, 4);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < picture.Width(); ++x) {
            const auto found = std::find(palette.begin(), palette.end(), picture.Pixel(x, y));
            if (found == palette.end())
                throw std::invalid_argument("a pixel's colour is not in the palette");
            row[x / 2] |= uint8_t((found - palette.begin()) << (x % 2 ? 0 : 4));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
