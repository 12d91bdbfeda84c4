#include "platform/forms/Application.h"
#include "platform/forms/ScrollBox.h"
#include "tests/unit/TestSupport.h"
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

// Content that shrinks under the scroll position pulls it back once the handler that shrank it
// ends, in the forms, whether or not a display shows them.
TEST(ScrollBoxInAWindow, KeepsItsPositionWithinContentThatShrank) {
    ResetApplication();
    TForm *form = nullptr;
    Application.CreateForm(form);
    TScrollBox box(form);
    box.SetBounds(4, 4, 300, 200);
    TImage content(&box);
    content.SetBounds(0, 0, 280, 400);
    Application.Dispatch([form] { form->Show(); });
    box.Scroll(204);
    ASSERT_EQ(box.VertScrollBar.Position, 204);
    Application.Dispatch([&] { content.Height = 300; });
    EXPECT_EQ(box.VertScrollBar.Position, 104) << "the new bottom at the box's bottom";
    Application.Dispatch([&] { content.Hide(); });
    EXPECT_EQ(box.VertScrollBar.Position, 0);
    ResetApplication();
}

} // namespace
