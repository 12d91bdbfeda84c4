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

} // namespace
