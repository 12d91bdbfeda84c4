// Writing icon files: a directory of images, each a bottom-up bitmap of twice its height,
// its colours first and then its one-bit mask.
#include "platform/graphics/BmpFormat.h"
#include "platform/graphics/Ico.h"
#include <stdexcept>

namespace {

using namespace bmp_format;

constexpr uint32_t kDirectorySize = 6, kEntrySize = 16;

// Rows of the mask are whole 32-bit words.
size_t MaskRowBytes(const TBitmap &picture) { return (size_t(picture.Width()) + 31) / 32 * 4; }

std::vector<uint8_t> Image(const TBitmap &picture, TColor transparent) {
    const uint32_t colourBytes = uint32_t(picture.Width()) * uint32_t(picture.Height()) * 4;
    const uint32_t maskBytes = uint32_t(MaskRowBytes(picture)) * uint32_t(picture.Height());
    std::vector<uint8_t> out;
    for (uint32_t field :
         {kInfoHeaderSize, uint32_t(picture.Width()), 2 * uint32_t(picture.Height())})
        PutU32(out, field);
    PutU16(out, 1);
    PutU16(out, 32);
    for (uint32_t field : {uint32_t(kRgb), colourBytes + maskBytes, 0u, 0u, 0u, 0u})
        PutU32(out, field);
    for (int y = picture.Height() - 1; y >= 0; --y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor c = picture.Pixel(x, y);
            const uint8_t alpha = c == transparent ? 0 : 255;
            out.insert(out.end(), {BlueOf(c), GreenOf(c), RedOf(c), alpha});
        }
    for (int y = picture.Height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(MaskRowBytes(picture), 0);
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) == transparent) row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

std::vector<uint8_t> EncodeIco(const std::vector<TBitmap> &pictures, TColor transparent) {
    if (pictures.empty()) throw std::invalid_argument("an icon needs at least one picture");
    std::vector<std::vector<uint8_t>> images;
    for (const TBitmap &picture : pictures) {
        if (picture.Empty() || picture.Width() > 256 || picture.Height() > 256)
            throw std::invalid_argument("an icon's pictures are 1 to 256 pixels a side");
        images.push_back(Image(picture, transparent));
    }
    std::vector<uint8_t> out;
    PutU16(out, 0);
    PutU16(out, 1); // an icon, not a cursor
    PutU16(out, uint32_t(images.size()));
    uint32_t imageAt = kDirectorySize + kEntrySize * uint32_t(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0; no palette, one plane, 32 bits.
        out.push_back(uint8_t(pictures[i].Width()));
        out.push_back(uint8_t(pictures[i].Height()));
        out.insert(out.end(), {0, 0});
        PutU16(out, 1);
        PutU16(out, 32);
        PutU32(out, uint32_t(images[i].size()));
        PutU32(out, imageAt);
        imageAt += uint32_t(images[i].size());
    }
    for (const std::vector<uint8_t> &image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}
