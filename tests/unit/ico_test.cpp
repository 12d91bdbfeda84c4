#include "platform/graphics/Bmp.h"
#include "platform/graphics/Ico.h"
#include "tests/unit/BmpFiles.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace bmp_files;

uint32_t U16At(const std::vector<uint8_t> &bytes, size_t at) {
    return bytes.at(at) | uint32_t(bytes.at(at + 1)) << 8;
}

uint32_t U32At(const std::vector<uint8_t> &bytes, size_t at) {
    return U16At(bytes, at) | U16At(bytes, at + 2) << 16;
}

// A picture of a few colours with the transparent one in a known place or two.
TBitmap Sample(int width, int height) {
    TBitmap picture(width, height, A);
    for (int x = 0; x < width; ++x)
        picture.SetPixel(x, 0, B);
    picture.SetPixel(0, height - 1, D);
    picture.SetPixel(width - 1, height - 1, D);
    return picture;
}

struct TImage {
    std::vector<uint8_t> bytes; // the image's own bytes, from its header on
    int width, height;
};

// The images of an icon file, each found through its directory entry, checked against it.
std::vector<TImage> Images(const std::vector<uint8_t> &file) {
    EXPECT_EQ(U16At(file, 0), 0u);
    EXPECT_EQ(U16At(file, 2), 1u);
    std::vector<TImage> images;
    size_t expectedAt = 6 + 16 * size_t(U16At(file, 4));
    for (size_t i = 0; i < U16At(file, 4); ++i) {
        const size_t entry = 6 + 16 * i;
        const size_t size = U32At(file, entry + 8), at = U32At(file, entry + 12);
        EXPECT_EQ(at, expectedAt) << "images follow one another";
        EXPECT_EQ(U16At(file, entry + 4), 1u) << "planes";
        EXPECT_EQ(U16At(file, entry + 6), 32u) << "bits per pixel";
        expectedAt = at + size;
        images.push_back(
            {std::vector<uint8_t>(file.begin() + long(at), file.begin() + long(at + size)),
             file[entry] ? file[entry] : 256, file[entry + 1] ? file[entry + 1] : 256});
    }
    EXPECT_EQ(expectedAt, file.size()) << "the last image ends the file";
    return images;
}

// The image's colours, read back by the BMP reader: the image is a bitmap without its file
// header whose height counts the mask's rows too.
TBitmap Colours(const TImage &image) {
    std::vector<uint8_t> file{'B', 'M'};
    for (uint32_t field : {uint32_t(14 + image.bytes.size()), 0u, 14u + 40u})
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(uint8_t(field >> shift));
    file.insert(file.end(), image.bytes.begin(), image.bytes.end());
    EXPECT_EQ(U32At(image.bytes, 8), uint32_t(2 * image.height));
    const uint32_t height = uint32_t(image.height);
    for (int shift = 0; shift < 32; shift += 8)
        file[14 + 8 + size_t(shift / 8)] = uint8_t(height >> shift);
    return DecodeBmp(file);
}

// Whether the pixel is clear, in its alpha and in the mask (both must agree).
bool Clear(const TImage &image, int x, int y) {
    const size_t row = size_t(image.height - 1 - y);
    const uint8_t alpha = image.bytes.at(40 + (row * size_t(image.width) + size_t(x)) * 4 + 3);
    const size_t maskAt = 40 + size_t(image.width) * size_t(image.height) * 4;
    const size_t maskRow = (size_t(image.width) + 31) / 32 * 4;
    const bool masked = image.bytes.at(maskAt + row * maskRow + size_t(x) / 8) & (0x80 >> (x % 8));
    EXPECT_EQ(masked, alpha == 0) << "mask and alpha of " << x << "," << y;
    return masked;
}

TEST(Ico, EveryPictureIsOneImageWithItsColoursAndTheTransparentColourClear) {
    // Widths below, at and past a mask word of 32 pixels, and the largest side.
    const std::vector<TBitmap> pictures{Sample(32, 32), Sample(16, 16), Sample(33, 2), Sample(3, 5),
                                        Sample(256, 1)};
    const std::vector<uint8_t> file = EncodeIco(pictures, D);
    const std::vector<TImage> images = Images(file);
    ASSERT_EQ(images.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const TImage &image = images[i];
        ASSERT_EQ(image.width, pictures[i].Width()) << i;
        ASSERT_EQ(image.height, pictures[i].Height()) << i;
        EXPECT_EQ(Rows(Colours(image)), Rows(pictures[i])) << i;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                EXPECT_EQ(Clear(image, x, y), pictures[i].Pixel(x, y) == D)
                    << "picture " << i << " at " << x << "," << y;
    }
}

TEST(Ico, RefusesWhatNoIconHolds) {
    EXPECT_THROW(EncodeIco({}, A), std::invalid_argument);
    EXPECT_THROW(EncodeIco({TBitmap()}, A), std::invalid_argument);
    EXPECT_THROW(EncodeIco({TBitmap(257, 1)}, A), std::invalid_argument);
    EXPECT_THROW(EncodeIco({TBitmap(1, 257)}, A), std::invalid_argument);
}

} // namespace
