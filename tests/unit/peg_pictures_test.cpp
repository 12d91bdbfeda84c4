#include "game/Artwork.h"
#include "game/BoardState.h"
#include <gtest/gtest.h>

namespace {

constexpr int32_t EmptyHolePicture = 7;

bool Painted(const TBitmap &picture, int x, int y) {
    return picture.Contains(x, y) && picture.Pixel(x, y) != clSilver;
}

// The pictures the game ships: 21 x 21 on a silver ground, so that the bottom-left pixel a
// speed button treats as transparent is the ground.
TEST(PegPictures, StandOnASilverGround) {
    for (int32_t colour = 1; colour <= EmptyHolePicture; ++colour) {
        const TBitmap picture = PegPicture(colour);
        ASSERT_EQ(picture.Width(), 21) << colour;
        ASSERT_EQ(picture.Height(), 21) << colour;
        for (int x : {0, 20})
            for (int y : {0, 20})
                EXPECT_EQ(picture.Pixel(x, y), clSilver) << colour;
        EXPECT_TRUE(Painted(picture, 10, 10)) << "something at the centre of " << colour;
    }
    EXPECT_EQ(PegPicture(4).Pixel(13, 13), clBlue) << "a peg in its own colour";
}

// A disc drawn to the exact radius leaves one pixel standing out at each of its four tips;
// a round peg has none: every painted pixel touches at least two others.
TEST(PegPictures, AreRoundWithoutSpikes) {
    for (int32_t colour = 1; colour <= EmptyHolePicture; ++colour) {
        const TBitmap picture = PegPicture(colour);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                if (!Painted(picture, x, y)) continue;
                const int neighbours = Painted(picture, x - 1, y) + Painted(picture, x + 1, y) +
                                       Painted(picture, x, y - 1) + Painted(picture, x, y + 1);
                EXPECT_GE(neighbours, 2) << "colour " << colour << " at " << x << "," << y;
            }
    }
}

} // namespace
