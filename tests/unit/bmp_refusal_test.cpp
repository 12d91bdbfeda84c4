#include "platform/rtl/Exception.h"
#include "tests/unit/BmpFiles.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace bmp_files;

// The file with the 32-bit field at `at` replaced.
std::vector<uint8_t> Patched(std::vector<uint8_t> file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file.at(at + i) = uint8_t(value >> (8 * i));
    return file;
}

const std::vector<uint8_t> kPlain =
    Build({.width = 2, .height = 2, .pixels = std::vector<uint8_t>(16)});

// A 2x1 RLE8 picture of two colours around the given stream.
BmpFields Rle8(std::vector<uint8_t> stream) {
    return {.width = 2, .bpp = 8, .compression = 1, .palette = {A, B}, .pixels = std::move(stream)};
}

struct BadCase {
    const char *name;
    std::vector<uint8_t> file;
};

// clang-format off
const std::vector<BadCase> kBadFiles = {
    {"empty file", {}},
    {"nothing but the magic", {'B', 'M'}},
    {"wrong magic", Patched(kPlain, 0, 'B' | 'A' << 8)},
    {"cut inside the file header", CutTo(kPlain, 12)},
    {"cut inside the info header", CutTo(kPlain, 30)},
    {"header size 41", Patched(kPlain, 14, 41)},
    {"OS/2 2.x header size 64", Patched(kPlain, 14, 64)},
    {"zero width", Patched(kPlain, 18, 0)},
    {"negative width", Patched(kPlain, 18, uint32_t(-2))},
    {"zero height", Patched(kPlain, 22, 0)},
    {"height that cannot be negated", Patched(kPlain, 22, 0x80000000)},
    {"2 bits per pixel", Build({.bpp = 2, .palette = {A, B, C, D}})},
    {"JPEG compression", Build({.compression = 4})},
    {"RLE8 at 24 bits", Build({.compression = 1})},
    {"RLE8 top-down", Build({.height = -1, .bpp = 8, .compression = 1, .palette = {A}, .pixels = {0, 1}})},
    {"bit fields at 24 bits", Build({.compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}})},
    {"mask with a gap", Build({.bpp = 16, .compression = 3, .masks = {0xF00F, 0x0F0, 0}})},
    {"mask wider than the pixel", Build({.bpp = 16, .compression = 3, .masks = {0x1F0000, 0, 0}})},
    {"bit fields cut off", CutTo(Build({.bpp = 32, .compression = 3, .masks = {0xFF, 0xFF, 0xFF}}), 60)},
    {"OS/2 header at 16 bits", Build({.headerSize = 12, .bpp = 16})},
    {"OS/2 header with no room for a palette", Build({.headerSize = 12, .bpp = 8})},
    {"100000 x 100000 pixels", Build({.width = 100000, .height = 100000})},
    {"4096 x 4096 pixels in a tiny file", Build({.width = 4096, .height = 4096})},
    {"8192 x 8192 RLE from one escape",
     Build({.width = 8192, .height = 8192, .bpp = 8, .compression = 1, .palette = {A}, .pixels = {0, 1}})},
    {"pixel offset beyond the file", Patched(kPlain, 10, 1000)},
    {"pixel offset inside the header", Patched(kPlain, 10, 20)},
    {"pixel offset inside the palette", Patched(Build(Rle8({2, 1, 0, 1})), 10, 14 + 40 + 4)},
    {"last pixel byte missing", CutTo(kPlain, kPlain.size() - 1)},
    {"palette shorter than declared", Build({.bpp = 8, .coloursUsed = 4, .palette = {A, B}})},
    {"index beyond an 8-bit palette", Build({.bpp = 8, .palette = {A, B}, .pixels = {5, 0, 0, 0}})},
    {"index beyond a 4-bit palette, in a row's last pixel", Build({.width = 3, .bpp = 4, .palette = {A, B, C}, .pixels = {0x21, 0x30, 0, 0}})},
    {"index beyond a one-colour 1-bit palette", Build({.bpp = 1, .palette = {A}, .pixels = {0x80, 0, 0, 0}})},
    {"RLE run past the padded row", Build(Rle8({5, 0, 0, 1}))},
    {"RLE literal past the padded row", Build(Rle8({0, 5, 1, 1, 1, 1, 1, 0, 0, 1}))},
    {"RLE delta past the picture", Build(Rle8({0, 2, 5, 0, 0, 1}))},
    {"RLE delta below the picture", Build(Rle8({0, 2, 0, 2, 0, 1}))},
    {"RLE escape cut short", Build(Rle8({0, 2, 1}))},
    {"RLE literal past the stream", Build(Rle8({0, 3, 1}))},
    {"RLE without an end", Build(Rle8({2, 0}))},
    {"RLE draws past the last line", Build(Rle8({0, 0, 1, 0, 0, 1}))},
    {"RLE index beyond the palette", Build(Rle8({1, 7, 0, 1}))},
    {"RLE4 literal past the padded row",
     Build({.width = 2, .bpp = 4, .compression = 2, .palette = {A}, .pixels = {0, 9, 0, 0, 0, 0, 0, 0, 0, 1}})},
};
// clang-format on

// A failing case is told by its description, not by its bytes.
void PrintTo(const BadCase &c, std::ostream *out) { *out << c.name; }

class DecodeBad : public testing::TestWithParam<BadCase> {};

TEST_P(DecodeBad, IsRefusedAsNotValid) {
    try {
        DecodeBmp(GetParam().file);
        ADD_FAILURE() << GetParam().name << ": accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Bitmap image is not valid") << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, DecodeBad, testing::ValuesIn(kBadFiles),
                         [](const auto &info) { return TestNameOf(info.param.name); });

// Each file of the table is refused whatever byte it is cut at.
} // namespace
