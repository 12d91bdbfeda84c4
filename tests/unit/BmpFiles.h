#pragma once
// Hand-built BMP files for the reader's tests: every header field can be set, so a test
// can make a file valid or broken in exactly one way.
#include "platform/graphics/Bmp.h"
#include <optional>
#include <vector>

// GCC 12 warns about every member a designated initializer leaves to its default, which is
// the point of the tables built from BmpFields.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace bmp_files {

// The fields of a hand-built file; the defaults make a valid 1x1 24-bit picture.
struct BmpFields {
    uint32_t headerSize = 40;
    int32_t width = 1, height = 1;
    uint16_t bpp = 24;
    uint32_t compression = 0;
    std::optional<uint32_t> coloursUsed; // the palette's length unless given
    std::vector<TColor> palette;
    std::vector<uint32_t> masks; // after a 40-byte header, inside the larger ones
    std::vector<uint8_t> pixels = {0, 0, 0, 0};
};

inline void Put16(std::vector<uint8_t> &out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
}
inline void Put32(std::vector<uint8_t> &out, uint32_t v) {
    Put16(out, v);
    Put16(out, v >> 16);
}

inline std::vector<uint8_t> InfoHeader(const BmpFields &f) {
    std::vector<uint8_t> h;
    Put32(h, f.headerSize);
    if (f.headerSize == 12) {
        for (uint32_t v : {uint32_t(f.width), uint32_t(f.height), 1u, uint32_t(f.bpp)})
            Put16(h, v);
        return h;
    }
    Put32(h, f.width);
    Put32(h, f.height);
    Put16(h, 1);
    Put16(h, f.bpp);
    for (uint32_t v : {f.compression, uint32_t(f.pixels.size()), 2835u, 2835u,
                       f.coloursUsed.value_or(uint32_t(f.palette.size())), 0u})
        Put32(h, v);
    for (uint32_t m : f.masks)
        Put32(h, m);
    if (f.headerSize > 40) h.resize(f.headerSize, 0);
    return h;
}

inline std::vector<uint8_t> Build(const BmpFields &f) {
    std::vector<uint8_t> tables = InfoHeader(f);
    for (TColor c : f.palette) {
        tables.insert(tables.end(), {BlueOf(c), GreenOf(c), RedOf(c)});
        if (f.headerSize != 12) tables.push_back(0);
    }
    std::vector<uint8_t> file{'B', 'M'};
    const uint32_t pixelsAt = 14 + uint32_t(tables.size());
    for (uint32_t v : {pixelsAt + uint32_t(f.pixels.size()), 0u, pixelsAt})
        Put32(file, v);
    file.insert(file.end(), tables.begin(), tables.end());
    file.insert(file.end(), f.pixels.begin(), f.pixels.end());
    return file;
}

// The picture's rows, top first, as colours.
inline std::vector<std::vector<TColor>> Rows(const TBitmap &picture) {
    std::vector<std::vector<TColor>> rows(picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            rows[y].push_back(picture.Pixel(x, y));
    return rows;
}

using Picture = std::vector<std::vector<TColor>>;
constexpr TColor A = clRed, B = clLime, C = clBlue, D = clYellow;

// The file with only its first `size` bytes, or padded with zeros to that size.
inline std::vector<uint8_t> CutTo(std::vector<uint8_t> file, size_t size) {
    file.resize(size);
    return file;
}

} // namespace bmp_files
