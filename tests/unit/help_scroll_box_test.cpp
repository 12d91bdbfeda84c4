#include "platform/forms/ScrollBox.h"
#include <gtest/gtest.h>

namespace {

// A box 200 high (196 inside its edge) holding two pieces of content.
class ScrollBoxTest : public ::testing::Test {
  protected:
    ScrollBoxTest() {
        box.SetBounds(4, 4, 300, 200);
        upper.SetBounds(0, 0, 280, 150);
        lower.SetBounds(10, 150, 100, 250);
    }

    TScrollBox box{nullptr};
    TImage upper{&box};
    TImage lower{&box};
};

TEST_F(ScrollBoxTest, ItsRangeFollowsTheLowestVisiblePiece) {
    EXPECT_EQ(box.VertRange(), 400);
    EXPECT_EQ(box.MaxVertPosition(), 204);
    EXPECT_TRUE(box.VertScrollBarShown());
    EXPECT_EQ(box.ClientWidth(), 300 - 4 - TScrollBox::ScrollBarWidth);
    lower.Height = 20;
    EXPECT_EQ(box.VertRange(), 170);
    lower.Hide();
    EXPECT_EQ(box.VertRange(), 150);
    EXPECT_EQ(box.MaxVertPosition(), 0);
    EXPECT_FALSE(box.VertScrollBarShown());
    EXPECT_EQ(box.ClientWidth(), 296);
}

TEST_F(ScrollBoxTest, ScrollsWithinItsRange) {
    struct {
        int asked, position;
    } const cases[] = {{0, 0}, {100, 100}, {204, 204}, {500, 204}, {-7, 0}};
    for (const auto &test : cases) {
        box.ScrollTo(test.asked);
        EXPECT_EQ(box.VertScrollBar.Position, test.position) << test.asked;
    }
}

TEST_F(ScrollBoxTest, IsWhiteInASunkenEdge) {
    EXPECT_EQ(box.EffectiveColor(), clWhite);
    EXPECT_TRUE(box.Border);
    EXPECT_EQ(box.ClientHeight(), 196);
    box.Border = false;
    EXPECT_EQ(box.ClientHeight(), 200);
}

} // namespace
