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

// A fill that lies wholly off the picture paints nothing, so the picture is unchanged.
TEST(BitmapStamp, StaysWhenAFillPaintsNothing) {
    TBitmap picture(4, 3, clWhite);
    const uint64_t made = picture.Stamp();
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FillRect({4, 0, 9, 3});
    picture.Canvas().FillRect({0, -5, 4, 0});
    EXPECT_EQ(picture.Stamp(), made);
    picture.Canvas().FillRect({3, 2, 9, 9});
    EXPECT_NE(picture.Stamp(), made);
    EXPECT_EQ(picture.Pixel(3, 2), clRed);
    EXPECT_EQ(picture.Pixel(2, 2), clWhite);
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

// A picture of few colours, as read from a file, keeps one index a pixel until it is changed:
// it reads, copies, draws and resizes as any other.
TEST(BitmapStamp, AnIndexedPictureActsAsAnyOtherAndKeepsItsStampUntilChanged) {
    TBitmap picture = TBitmap::Indexed(3, 2, {0, 1, 2, 2, 1, 0}, {clRed, clLime, clBlue});
    const uint64_t stamp = picture.Stamp();
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Pixel(0, 0), clRed);
    EXPECT_EQ(picture.Pixel(2, 0), clBlue);
    EXPECT_EQ(picture.Pixel(1, 1), clLime);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested.
    const TBitmap copy(picture);
    EXPECT_EQ(copy.Stamp(), stamp);
    EXPECT_EQ(copy.Pixel(0, 1), clBlue);
    EXPECT_EQ(picture.Pixels(),
              (std::vector<TColor>{clRed, clLime, clBlue, clBlue, clLime, clRed}));
    EXPECT_EQ(picture.Stamp(), stamp) << "reading all its pixels changes nothing";
    TBitmap drawn(copy);
    drawn.Canvas().Brush.Color = clYellow;
    drawn.Canvas().FillRect({0, 0, 1, 1});
    EXPECT_EQ(drawn.Pixel(0, 0), clYellow);
    EXPECT_EQ(drawn.Pixel(2, 1), clRed);
    EXPECT_NE(drawn.Stamp(), stamp);
    TBitmap resized(copy);
    resized.SetSize(4, 1, clWhite);
    EXPECT_EQ(resized.Pixels(), (std::vector<TColor>{clRed, clLime, clBlue, clWhite}));
    EXPECT_EQ(copy.Pixel(2, 0), clBlue) << "the copy is untouched";
}

} // namespace
