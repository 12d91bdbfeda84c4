#include "platform/rtl/Exception.h"
#include "tests/unit/BmpFiles.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace bmp_files;

// Sixteen colours, no two alike.
std::vector<TColor> Sixteen() {
    std::vector<TColor> colours;
    colours.reserve(16);
    for (int i = 0; i < 16; ++i)
        colours.push_back(RGB(i * 16, 255 - i * 16, i));
    return colours;
}

struct GoodCase {
    const char *name;
    BmpFields fields;
    Picture expected;
};

// clang-format off
const std::vector<GoodCase> kGoodFiles = {
    {"1-bit, colours used 0 meaning all, rows padded to four bytes",
     {.width = 3, .height = 2, .bpp = 1, .coloursUsed = 0, .palette = {A, B},
      .pixels = {0b01000000, 0, 0, 0, 0b10100000, 0, 0, 0}},
     {{B, A, B}, {A, B, A}}},
    {"4-bit with fewer colours than sixteen",
     {.width = 3, .bpp = 4, .palette = {A, B, C}, .pixels = {0x21, 0x00, 0, 0}},
     {{C, B, A}}},
    {"4-bit with all sixteen colours, an odd width, the last byte's low half unused",
     {.width = 3, .bpp = 4, .palette = Sixteen(), .pixels = {0xF0, 0x7A, 0, 0}},
     {{Sixteen()[15], Sixteen()[0], Sixteen()[7]}}},
    {"8-bit with a two-colour palette",
     {.width = 2, .height = 2, .bpp = 8, .palette = {C, D}, .pixels = {1, 1, 0, 0, 0, 1, 0, 0}},
     {{C, D}, {D, D}}},
    {"8-bit declaring more colours than it can use",
     {.width = 1, .bpp = 8, .coloursUsed = 100000, .palette = std::vector<TColor>(256, D),
      .pixels = {255, 0, 0, 0}},
     {{D}}},
    {"24-bit bottom-up",
     {.width = 2, .height = 2, .pixels = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0}},
     {{C, D}, {A, B}}},
    {"24-bit top-down",
     {.height = -2, .pixels = {0, 0, 255, 0, 0, 255, 0, 0}},
     {{A}, {B}}},
    {"16-bit 5-5-5 scales full channels to 255",
     {.width = 2, .bpp = 16, .pixels = {0x00, 0x7C, 0x1F, 0x00}},
     {{A, C}}},
    {"16-bit 5-6-5 bit fields, rounded",
     {.width = 2, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
      .pixels = {0xE0, 0x07, 0x10, 0x84}},
     {{B, RGB(132, 130, 132)}}},
    {"32-bit ignores the top byte",
     {.bpp = 32, .pixels = {0x30, 0x20, 0x10, 0xFF}},
     {{RGB(0x10, 0x20, 0x30)}}},
    {"32-bit bit fields in another order",
     {.bpp = 32, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF000000},
      .pixels = {0x10, 0x20, 0x00, 0x30}},
     {{RGB(0x10, 0x20, 0x30)}}},
    {"OS/2 core header with a three-byte palette",
     {.headerSize = 12, .width = 2, .bpp = 8, .palette = {A, B}, .pixels = {1, 0, 0, 0}},
     {{B, A}}},
    {"OS/2 core header at 24 bits",
     {.headerSize = 12, .pixels = {0, 255, 255, 0}},
     {{D}}},
    {"V4 header with its masks inside",
     {.headerSize = 108, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
      .pixels = {0x1F, 0x00, 0, 0}},
     {{C}}},
    {"V5 header, top-down 8-bit",
     {.headerSize = 124, .height = -2, .bpp = 8, .palette = {A, B}, .pixels = {1, 0, 0, 0, 0, 0, 0, 0}},
     {{B}, {A}}},
    {"RLE8 runs, literal, end of line and end of picture",
     {.width = 4, .height = 2, .bpp = 8, .compression = 1, .palette = {A, B, C},
      .pixels = {3, 1, 0, 0, 0, 3, 2, 0, 2, 0, 1, 0, 0, 1}},
     {{C, A, C, A}, {B, B, B, A}}},
    {"RLE8 delta leaves skipped pixels in colour 0",
     {.width = 3, .height = 3, .bpp = 8, .compression = 1, .palette = {A, B},
      .pixels = {0, 2, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1}},
     {{B, A, A}, {A, B, A}, {A, A, A}}},
    {"RLE8 may paint the row's padding, which is dropped",
     {.width = 3, .height = 2, .bpp = 8, .compression = 1, .palette = {C, A, B},
      .pixels = {4, 2, 0, 0, 2, 1, 0, 1}},
     {{A, A, C}, {B, B, B}}},
    {"RLE4 runs alternate nibbles; literals are padded to even bytes",
     {.width = 5, .height = 2, .bpp = 4, .compression = 2, .palette = {A, B, C, D},
      .pixels = {5, 0x12, 0, 0, 0, 5, 0x32, 0x10, 0x30, 0, 0, 0, 0, 1}},
     {{D, C, B, A, D}, {B, C, B, C, B}}},
};
// clang-format on

// A failing case is told by its description, not by its bytes.
void PrintTo(const GoodCase &c, std::ostream *out) { *out << c.name; }

class DecodeGood : public testing::TestWithParam<GoodCase> {};

TEST_P(DecodeGood, GivesThePictureTopRowFirst) {
    const GoodCase &c = GetParam();
    const std::vector<uint8_t> file = Build(c.fields);
    EXPECT_EQ(Rows(DecodeBmp(file)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bmp, DecodeGood, testing::ValuesIn(kGoodFiles),
                         [](const auto &info) { return TestNameOf(info.param.name); });

TEST(Bmp, EveryTruncationOfAGoodFileIsRefused) {
    for (const GoodCase &c : kGoodFiles) {
        const std::vector<uint8_t> file = Build(c.fields);
        for (size_t size = 0; size < file.size(); ++size) {
            EXPECT_THROW(DecodeBmp(CutTo(file, size)), Exception) << c.name << " cut at " << size;
        }
    }
}

TBitmap Gradient(int width, int height) {
    TBitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, RGB(uint8_t(x * 50), uint8_t(y * 80), uint8_t(x * y + 7)));
    return picture;
}

TEST(Bmp, EncodeWritesBottomUp24BitRowsPaddedToFourBytes) {
    const TBitmap picture = Gradient(5, 3);
    const std::vector<uint8_t> file = EncodeBmp(picture);
    ASSERT_EQ(file.size(), 54u + 16 * 3);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(file[22], 3); // positive height: bottom row first
    const TColor bottomLeft = picture.Pixel(0, 2);
    EXPECT_EQ(RGB(file[56], file[55], file[54]), bottomLeft);
    EXPECT_EQ(Rows(DecodeBmp(file)), Rows(picture));
}

TEST(Bmp, Encode4KeepsEveryPixelThroughItsPalette) {
    TBitmap picture(3, 2, C);
    picture.SetPixel(0, 0, A);
    picture.SetPixel(2, 1, B);
    const std::vector<uint8_t> file = EncodeBmp4(picture, {C, A, B});
    ASSERT_EQ(file.size(), 54u + 3 * 4 + 4 * 2);
    EXPECT_EQ(file[28], 4);
    EXPECT_EQ(file[46], 3); // colours used
    EXPECT_EQ(Rows(DecodeBmp(file)), Rows(picture));
}

TEST(Bmp, Encode4RefusesWhatItCannotWrite) {
    const TBitmap picture(2, 2, A);
    EXPECT_THROW(EncodeBmp4(picture, {B, C}), std::invalid_argument);
    EXPECT_THROW(EncodeBmp4(picture, std::vector<TColor>(17, A)), std::invalid_argument);
    EXPECT_THROW(EncodeBmp4(TBitmap(), {A}), std::invalid_argument);
    EXPECT_THROW(EncodeBmp(TBitmap()), std::invalid_argument);
}

} // namespace
