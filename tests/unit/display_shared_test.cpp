// What both displays take from their shared part, measured here by a stand-in for a font:
// where text runs and lines stand, a progress bar's blocks, a menu's items, the work that
// waits for the main window, and the order the forms' windows stack in.
#include "platform/display/shared/MenuItems.h"
#include "platform/display/shared/ProgressBlocks.h"
#include "platform/display/shared/ShowOrder.h"
#include "platform/display/shared/TextPlacement.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>
#include <map>

namespace {

// Five pixels a character and twelve a line: eight average characters make 40 pixels from
// one tab stop to the next.
class TFixedMetrics final : public TTextMetrics {
  public:
    int RunWidth(std::string_view run) const override { return 5 * int(run.size()); }
    int LineHeight() const override { return 12; }
};

// One line of text with the layout expected of it. The width covers the whole line, including room
// that a tab at the end opens up.
struct RunsCase {
    const char *what;
    std::string line;
    std::vector<std::pair<std::string, int>> runs; // each run's text and its left edge
    int width;
};

TEST(TextPlacement, ATabMovesTheRestOfTheLineToTheNextStop) {
    const RunsCase cases[] = {
        {"no tab: one run", "abc", {{"abc", 0}}, 15},
        {"a tab after two characters", "ab\tc", {{"ab", 0}, {"c", 40}}, 45},
        {"a tab first", "\tx", {{"", 0}, {"x", 40}}, 45},
        {"a run that ends on a stop goes on to the next",
         "abcdefgh\tx",
         {{"abcdefgh", 0}, {"x", 80}},
         85},
        {"two tabs in a row", "a\t\tb", {{"a", 0}, {"", 40}, {"b", 80}}, 85},
        {"a tab at the end takes room", "a\t", {{"a", 0}, {"", 40}}, 40},
    };
    const TFixedMetrics metrics;
    for (const RunsCase &test : cases) {
        std::vector<std::pair<std::string, int>> runs;
        for (const TTextRun &run : LineRuns(test.line, metrics))
            runs.emplace_back(std::string(run.Text), run.Left);
        EXPECT_EQ(runs, test.runs) << test.what;
        EXPECT_EQ(LineWidth(test.line, metrics), test.width) << test.what;
    }
}

TEST(TextPlacement, APartOfALineStandsWhereItStandsInTheWholeLine) {
    const TFixedMetrics metrics;
    // The two numbers are a start and an end that is not included: characters 1 to 3 are "b", the
    // tab and "c". The "b" keeps the 5 pixels of the "a" before it, and "c" stands at the stop the
    // whole line gives it. Start counts from the beginning of the whole line too.
    const std::vector<TTextRun> part = LinePartRuns("ab\tcd", 1, 4, metrics);
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[0].Text, "b");
    EXPECT_EQ(part[0].Left, 5);
    EXPECT_EQ(part[1].Text, "c");
    EXPECT_EQ(part[1].Start, 3u);
    EXPECT_EQ(part[1].Left, 40);
    EXPECT_TRUE(LinePartRuns("ab\tcd", 2, 3, metrics).empty()) << "the tab alone shows nothing";
}

TEST(TextPlacement, MeasuresTheWidestLineAndPlacesEachAcrossTheBox) {
    const TFixedMetrics metrics;
    const TSize size = MeasureLines("ab\tc\nwxyz", metrics);
    EXPECT_EQ(size.Width, 45);
    EXPECT_EQ(size.Height, 24);
    // The box starts at 10 and is 100 wide. Each line is placed by its own width, 45 and 20, not
    // as one block: centred they start at 37, as the odd half pixel is dropped, and at 50; on the
    // right at 65 and 90.
    const struct {
        THorizontalPlace place;
        int firstLeft, secondLeft;
    } cases[] = {{THorizontalPlace::Left, 10, 10},
                 {THorizontalPlace::Centre, 10 + (100 - 45) / 2, 10 + (100 - 20) / 2},
                 {THorizontalPlace::Right, 10 + 100 - 45, 10 + 100 - 20}};
    for (const auto &test : cases) {
        const std::vector<TPlacedLine> lines =
            PlaceLines("ab\tc\nwxyz", 10, 7, 100, test.place, metrics);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Left, test.firstLeft);
        EXPECT_EQ(lines[1].Left, test.secondLeft);
        EXPECT_EQ(lines[0].Top, 7);
        EXPECT_EQ(lines[1].Top, 19);
        EXPECT_EQ(lines[1].Text, "wxyz");
    }
}

// A bar 104 by 20 has 100 by 16 pixels inside its frame, blocks 10 wide, 12 apart.
TEST(ProgressBlocks, FillWholeBlocksAsFarAsTheShareReaches) {
    // Blocks start at 0, 12, 24 and so on inside the frame, and 2 more from the bar's own edge.
    // Half of 100 is 50, past the fifth start at 48, so a fifth block appears at its full 10
    // pixels. The ninth starts at 96, where 4 pixels are left. A height of 4 is used up by the
    // frame, so nothing is drawn.
    const struct {
        const char *what;
        int width, height;
        double fraction;
        std::vector<int> lefts;
        int lastWidth;
    } cases[] = {
        {"empty", 104, 20, 0, {}, 0},
        {"half: 50 pixels reach into a fifth block", 104, 20, 0.5, {2, 14, 26, 38, 50}, 10},
        {"full: the last block is cut to the room",
         104,
         20,
         1,
         {2, 14, 26, 38, 50, 62, 74, 86, 98},
         4},
        {"no room inside the frame", 104, 4, 1, {}, 0},
    };
    for (const auto &test : cases) {
        const std::vector<TProgressBlock> blocks =
            ProgressBlocks(test.width, test.height, test.fraction);
        std::vector<int> lefts;
        for (const TProgressBlock &block : blocks) {
            lefts.push_back(block.Left);
            EXPECT_EQ(block.Top, 2) << test.what;
            EXPECT_EQ(block.Height, test.height - 4) << test.what;
        }
        EXPECT_EQ(lefts, test.lefts) << test.what;
        // back() must not be called on an empty vector, so the cases without blocks leave their
        // lastWidth unchecked.
        if (!blocks.empty()) {
            EXPECT_EQ(blocks.back().Width, test.lastWidth) << test.what;
        }
    }
}

TEST(MenuItems, ListsEveryItemDepthFirstWithItsCaption) {
    TMainMenu menu;
    TMenuItem game(menu, "&Game");
    TMenuItem newGame(game, "&New");
    TMenuItem help(menu, "&Help");
    // "&New" comes between "&Game" and "&Help" although it is a level lower, because an item's
    // children are listed before its next neighbour.
    const TMenuItems items = ItemsOf(&menu);
    EXPECT_EQ(items.Items, (std::vector<const TMenuItem *>{&game, &newGame, &help}));
    EXPECT_EQ(items.Captions, (std::vector<std::string>{"&Game", "&New", "&Help"}));
    EXPECT_TRUE(ItemsOf(nullptr).Items.empty());
    const TMenuItems before = items;
    // The item keeps its address, so the comparison can notice the change only through the caption
    // texts that the earlier list copied.
    newGame.Caption = "&Again";
    EXPECT_FALSE(ItemsOf(&menu) == before) << "a changed caption is a changed menu";
}

// A side's window for a form, as the show order sees it.
struct TStandInWindow {
    TForm *form;
    TForm &Form() const { return *form; }
};

TEST(ShowOrder, WindowsStackAsTheirFormsWereLastShownAndFormsWithoutOneAreLeftOut) {
    // Application is shared by the whole test program. Resetting it here and at the end keeps
    // forms of other tests out of this list and these forms out of theirs.
    ResetApplication();
    TForm *first = nullptr, *hidden = nullptr, *second = nullptr;
    Application.CreateForm(first);
    Application.CreateForm(hidden);
    Application.CreateForm(second);
    // Shown in the opposite order to their creation, so that a list in creation order would fail.
    // The third form is not shown at all.
    second->Show();
    first->Show();
    // A map keeps its elements in place when more are added, so the pointers handed out by the
    // lookup below stay valid. A growing vector could move them.
    std::map<const TForm *, TStandInWindow> windows;
    std::vector<const TForm *> asked;
    const auto ordered = WindowsInShowOrder([&](TForm &form) -> TStandInWindow * {
        asked.push_back(&form);
        // A null pointer tells WindowsInShowOrder that this form has no window and is to be
        // skipped.
        if (!form.Visible()) return nullptr;
        return &windows.emplace(&form, TStandInWindow{&form}).first->second;
    });
    EXPECT_EQ(asked, (std::vector<const TForm *>{first, hidden, second}))
        << "every form is asked for its window, in the forms' own order";
    ASSERT_EQ(ordered.size(), 2u) << "the hidden form without a window is left out";
    EXPECT_EQ(&ordered[0]->Form(), second) << "shown first, so the lowest";
    EXPECT_EQ(&ordered[1]->Form(), first) << "shown last, so in front";
    ResetApplication();
}

} // namespace
