#include "platform/graphics/Bitmap.h"
#include <gtest/gtest.h>

namespace {

// A view keeps a picture's stamp instead of a copy of its pixels: the stamp must change with
// every change, and two pictures may share one only while they hold the same pixels.
TEST(BitmapStamp, ChangesWithEveryChangeOfThePixels) {
    TBitmap picture(4, 4, clWhite);
    const uint64_t made = picture.Stamp();
    picture.SetPixel(1, 1, clRed);
    const uint64_t drawn = picture.Stamp();
    EXPECT_NE(drawn, made);
    picture.Canvas().Brush.Color = clBlue;
    picture.Canvas().FillRect({0, 0, 2, 2});
    EXPECT_NE(picture.Stamp(), drawn);
    const uint64_t filled = picture.Stamp();
    picture.SetSize(5, 5);
    EXPECT_NE(picture.Stamp(), filled);
}

TEST(BitmapStamp, IsSharedByACopyUntilEitherChanges) {
    TBitmap original(3, 3, clLime);
    TBitmap copy(original);
    EXPECT_EQ(copy.Stamp(), original.Stamp());
    TBitmap assigned;
    assigned = original;
    EXPECT_EQ(assigned.Stamp(), original.Stamp());
    copy.SetPixel(0, 0, clBlack);
    EXPECT_NE(copy.Stamp(), original.Stamp());
    EXPECT_NE(copy.Stamp(), assigned.Stamp());
    // Two pictures made alike separately are told apart: a stamp is never reused.
    EXPECT_NE(TBitmap(3, 3, clLime).Stamp(), original.Stamp());
}

// A picture moved, as a loaded one is, keeps its pixels and stamp and draws on its own canvas;
// what it was moved from is empty.
TEST(BitmapStamp, GoesWithThePixelsWhenAPictureIsMoved) {
    TBitmap original(3, 2, clLime);
    original.SetPixel(2, 1, clRed);
    const uint64_t stamp = original.Stamp();
    TBitmap moved(std::move(original));
    EXPECT_EQ(moved.Stamp(), stamp);
    EXPECT_EQ(moved.Width(), 3);
    EXPECT_EQ(moved.Pixel(2, 1), clRed);
    EXPECT_TRUE(original.Empty()); // NOLINT(bugprone-use-after-move): it is left empty
    EXPECT_TRUE(original.Pixels().empty());
    TBitmap assigned(1, 1);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Stamp(), stamp);
    assigned.Canvas().Brush.Color = clBlue;
    assigned.Canvas().FillRect({0, 0, 1, 1});
    EXPECT_EQ(assigned.Pixel(0, 0), clBlue);
    EXPECT_NE(assigned.Stamp(), stamp);
    EXPECT_TRUE(moved.Empty()); // NOLINT(bugprone-use-after-move)
}

} // namespace
