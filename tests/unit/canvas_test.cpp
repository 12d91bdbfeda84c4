/*
 * Checks painting on small in-memory pictures and loading a picture from disk. A painting test
 * sets the brush where one is needed, runs one canvas operation and compares the pixels with a
 * rule worked out in the test itself. The loading tests write their files into a scratch folder
 * and check either the pixels read or the exception's message and what is left of the picture.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/unit/TestSupport.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A picture whose every pixel differs from its neighbours and from white.
TBitmap Distinct(int width, int height) {
    // Red carries x and green carries y, so a misplaced copy shows up as wrong colours. The
    // channels stay within 255 up to 246 by 236 pixels, and the fixed blue of 30 rules out white.
    TBitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, RGB(10 + x, 20 + y, 30));
    return picture;
}

int CountOf(const TBitmap &picture, TColor colour) {
    return int(std::count(picture.Pixels().begin(), picture.Pixels().end(), colour));
}

// A rectangle and the number of pixels it should paint on a 5 by 4 picture.
struct RectCase {
    const char *name;
    TRect rect;
    int painted;
};

TEST(Canvas, FillRectPaintsOnlyThePartOnThePicture) {
    // Right and bottom are not part of a rectangle: {1, 1, 3, 4} covers columns 1 and 2 and rows 1
    // to 3, which is 6 pixels. {3, 3, 9, 9} keeps columns 3 and 4 of row 3, which is 2.
    const RectCase cases[] = {
        {"inside", {1, 1, 3, 4}, 6},
        {"over the left and top edges", {-2, -3, 2, 2}, 4},
        {"over the right and bottom edges", {3, 3, 9, 9}, 2},
        {"covering everything", {-100, -100, 100, 100}, 20},
        {"wholly to the right", {5, 0, 9, 4}, 0},
        {"wholly above", {0, -5, 5, 0}, 0},
        {"right before left", {3, 1, 1, 3}, 0},
    };
    for (const RectCase &c : cases) {
        TBitmap picture(5, 4, clWhite);
        picture.Canvas().Brush.Color = clRed;
        picture.Canvas().FillRect(c.rect);
        EXPECT_EQ(CountOf(picture, clRed), c.painted) << c.name;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // For {3, 1, 1, 3} no x is both at least 3 and below 1, so a reversed rectangle
                // counts as empty and is not swapped round.
                const bool inside =
                    x >= c.rect.Left && x < c.rect.Right && y >= c.rect.Top && y < c.rect.Bottom;
                EXPECT_EQ(picture.Pixel(x, y), inside ? clRed : clWhite) << c.name;
            }
    }
}

TEST(Canvas, DrawCopiesOpaquelyAndClipsAtEveryEdge) {
    TBitmap source = Distinct(3, 2);
    source.SetPixel(1, 1, clWhite); // white is copied too: nothing is transparent
    // The last number is how much of the 3 by 2 source lands on the 6 by 4 target. At x -2 only
    // source column 2 remains, over two rows, giving 2; at x 4 columns 0 and 1 remain, giving 4.
    const struct {
        const char *name;
        int x, y, copied;
    } cases[] = {
        {"inside", 1, 1, 6},
        {"over the left edge", -2, 1, 2},
        {"over the right edge", 4, 0, 4},
        {"over the top", 0, -1, 3},
        {"over the bottom", 2, 3, 3},
        {"wholly outside", -3, 0, 0},
    };
    for (const auto &c : cases) {
        TBitmap target(6, 4, clNavy);
        target.Canvas().Draw(c.x, c.y, source);
        // The target has 24 pixels. Counting the navy that is left works because no source pixel
        // is navy.
        EXPECT_EQ(CountOf(target, clNavy), 24 - c.copied) << c.name;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // Subtracting the offset turns a target point into a source point, and Contains
                // keeps Pixel from being asked for one outside the source.
                const bool covered = source.Contains(x - c.x, y - c.y);
                EXPECT_EQ(target.Pixel(x, y), covered ? source.Pixel(x - c.x, y - c.y) : clNavy)
                    << c.name << " at " << x << "," << y;
            }
    }
}

// A white 7x7 picture with a silver square outline from (1,1) to (5,5).
TBitmap SilverRing() {
    TBitmap picture(7, 7, clWhite);
    // Each pass sets one pixel on each side. The corners are set twice, so the ring has 16 pixels,
    // not 20.
    for (int i = 1; i <= 5; ++i) {
        picture.SetPixel(i, 1, clSilver);
        picture.SetPixel(i, 5, clSilver);
        picture.SetPixel(1, i, clSilver);
        picture.SetPixel(5, i, clSilver);
    }
    return picture;
}

TEST(Canvas, BorderFillOfAWhitePictureWithSilverTurnsItAllSilver) {
    TBitmap picture(6, 5, clWhite);
    picture.Canvas().Brush.Color = clSilver;
    // No silver stands in the way, so the fill must reach all 6 by 5 pixels. Brush and border are
    // the same colour, so painted pixels look like border and must not cut off the rest.
    picture.Canvas().FloodFill(2, 3, clSilver, TFillStyle::fsBorder);
    EXPECT_EQ(CountOf(picture, clSilver), 30);
}

TEST(Canvas, BorderFillStopsAtASilverRing) {
    TBitmap inside = SilverRing(), outside = SilverRing();
    inside.Canvas().Brush.Color = outside.Canvas().Brush.Color = clRed;
    inside.Canvas().FloodFill(3, 3, clSilver, TFillStyle::fsBorder);
    outside.Canvas().FloodFill(0, 6, clSilver, TFillStyle::fsBorder);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            // Taken from a fresh ring, as the two pictures under test are already painted.
            const TColor was = SilverRing().Pixel(x, y);
            // The area within the ring is x and y from 2 to 4, 9 pixels. The outer fill gets the
            // other white ones, 49 - 16 - 9 = 24.
            const bool enclosed = x > 1 && x < 5 && y > 1 && y < 5;
            EXPECT_EQ(inside.Pixel(x, y), enclosed ? clRed : was);
            EXPECT_EQ(outside.Pixel(x, y), was == clWhite && !enclosed ? clRed : was);
        }
}

TEST(Canvas, BorderFillLeaksThroughAGapButNotAcrossACorner) {
    TBitmap gap = SilverRing();
    gap.SetPixel(3, 1, clWhite);
    gap.Canvas().Brush.Color = clRed;
    gap.Canvas().FloodFill(3, 3, clSilver, TFillStyle::fsBorder);
    // One of the 16 ring pixels was opened, so 15 stay silver and the fill reaches the other 34,
    // inside and outside.
    EXPECT_EQ(CountOf(gap, clRed), 49 - 15);

    // The two silver pixels are the only side neighbours of (0,0), and (1,1) touches it just at
    // the corner. A fill that also went diagonally would paint 7 pixels instead of 1.
    TBitmap corner(3, 3, clWhite);
    corner.SetPixel(1, 0, clSilver);
    corner.SetPixel(0, 1, clSilver);
    corner.Canvas().Brush.Color = clRed;
    corner.Canvas().FloodFill(0, 0, clSilver, TFillStyle::fsBorder);
    EXPECT_EQ(CountOf(corner, clRed), 1);
}

TEST(Canvas, SurfaceFillRepaintsOnlyTheConnectedColour) {
    TBitmap picture(5, 3, clNavy);
    for (int y = 0; y < 3; ++y)
        picture.SetPixel(2, y, clWhite); // splits the navy in two
    picture.Canvas().Brush.Color = clLime;
    // Here the colour argument names what is replaced, not where to stop. Columns 3 and 4 are navy
    // as well but lie behind the white column, so they stay.
    picture.Canvas().FloodFill(0, 1, clNavy, TFillStyle::fsSurface);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(picture.Pixel(x, y), x < 2 ? clLime : x == 2 ? clWhite : clNavy);
}

TEST(Canvas, FillsThatCanChangeNothingLeaveThePicture) {
    const TBitmap before = SilverRing();
    // A surface fill needs its start pixel to have the given colour, and (0,0) is white, not
    // silver. When brush and colour are both white, painted pixels look unpainted, yet the fill
    // must still end. (1,1) is a corner of the ring, and the last two starts lie just outside the
    // range 0 to 6.
    const struct {
        const char *name;
        int x, y;
        TColor colour, brush;
        TFillStyle style;
    } cases[] = {
        {"surface fill started on another colour", 0, 0, clSilver, clRed, TFillStyle::fsSurface},
        {"surface fill with the brush colour", 0, 0, clWhite, clWhite, TFillStyle::fsSurface},
        {"border fill started on the border", 1, 1, clSilver, clRed, TFillStyle::fsBorder},
        {"start left of the picture", -1, 3, clSilver, clRed, TFillStyle::fsBorder},
        {"start below the picture", 3, 7, clWhite, clRed, TFillStyle::fsSurface},
    };
    for (const auto &c : cases) {
        TBitmap picture = SilverRing();
        picture.Canvas().Brush.Color = c.brush;
        picture.Canvas().FloodFill(c.x, c.y, c.colour, c.style);
        EXPECT_EQ(picture.Pixels(), before.Pixels()) << c.name;
    }
}

// Each test runs in a scratch folder of its own as the current folder.
class LoadFromFileTest : public testing::Test {
  protected:
    TScratchFolder scratch;
};

TEST_F(LoadFromFileTest, MissingFileNamesThePathAsWritten) {
    TBitmap picture;
    try {
        picture.LoadFromFile("Pegwyn\\nothere.bmp");
        // FAIL returns from the test, so a load that does not throw cannot pass unnoticed.
        FAIL() << "loaded a missing file";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Cannot open file Pegwyn\\nothere.bmp");
    }
}

TEST_F(LoadFromFileTest, FindsTheFileIgnoringLetterCaseAndSeparator) {
    const TBitmap drawn = Distinct(3, 2);
    WriteBmpFile("Pegwyn/col1.bmp", drawn);
    // The first path differs from the written one in case, the second in case and separator, and
    // the third is exact.
    for (const char *path : {"pegwyn/col1.bmp", "PEGWYN\\COL1.BMP", "Pegwyn/col1.bmp"}) {
        TBitmap picture;
        picture.LoadFromFile(path);
        EXPECT_EQ(picture.Width(), 3) << path;
        EXPECT_EQ(picture.Pixels(), drawn.Pixels()) << path;
    }
}

TEST_F(LoadFromFileTest, AnInvalidFileLeavesThePictureAsItWas) {
    // The first two letters are those of a bitmap, but four bytes are too few for its header.
    WriteBytes(scratch.Path() / "bad.bmp", {'B', 'M', 0, 0});
    // Given a size and a colour of its own, so that a cleared or partly loaded picture would show.
    TBitmap picture(2, 2, clRed);
    try {
        picture.LoadFromFile("bad.bmp");
        FAIL() << "loaded an invalid file";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Bitmap image is not valid");
    }
    EXPECT_EQ(picture.Pixels(), TBitmap(2, 2, clRed).Pixels());
}

} // namespace
