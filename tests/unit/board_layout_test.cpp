/*
 * Starts a game and compares the window with a written-out layout: places, colours, fonts,
 * captions, parents and menu order. Nothing is clicked, so the values are those in place right
 * after the start. The tables point at members of Form1, and each test calls StartGame before it
 * uses them.
 */
#include "tests/unit/GameFixture.h"
#include <set>

namespace {

using BoardLayout = GameTest;

// A control's rectangle as one value, so one comparison covers all four numbers. The braces in the
// tests rely on the member order left, top, width, height.
struct TPlace {
    int left, top, width, height;
    bool operator==(const TPlace &) const = default;
};

TPlace PlaceOf(const TControl &control) {
    return {control.Left, control.Top, control.Width, control.Height};
}

TEST_F(BoardLayout, TheWindowIsTheFixedSilverMainWindow) {
    StartGame();
    EXPECT_EQ(Form1->Caption, "Pegwyn");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The size taken is that of the client area, without border and title bar.
    EXPECT_EQ((TPlace{Form1->Left, Form1->Top, Form1->ClientWidth, Form1->ClientHeight}),
              (TPlace{62, 49, 259, 398}));
    EXPECT_EQ(Form1->BorderStyle, TBorderStyle::bsSingle);
    EXPECT_EQ(Form1->BorderIcons,
              (std::set<TBorderIcon>{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize}));
    EXPECT_EQ(Form1->EffectiveColor(), clSilver);
    EXPECT_EQ(Form1->Font->Name, "System");
    EXPECT_EQ(Form1->Font->Height, -13);
    EXPECT_EQ(Form1->Icon.Width(), 32);
    EXPECT_EQ(Form1->Icon.Height(), 32);
    // A set keeps each colour once, so its size is the number of different colours among the 32 by
    // 32 pixels.
    const std::set<TColor> iconColours(Form1->Icon.Pixels().begin(), Form1->Icon.Pixels().end());
    EXPECT_LE(iconColours.size(), 16u);
}

// Every control the player sees on the board, where the window was designed to have it.
TEST_F(BoardLayout, ControlsStandAtTheirDesignedPlaces) {
    StartGame();
    // Places count from a control's parent: the entry pegs step by 24 inside ButtonPanel, and
    // Image25 lies inside Panel5. The row panels are 37 high and 44 apart, which leaves 7 pixels
    // between them, and the lowest ends at 356 + 37 = 393, level with the bottom of Image1.
    const std::pair<const TControl *, TPlace> places[] = {
        {&Form1->Image1, {64, 48, 149, 345}},      {&Form1->Panel1, {64, 356, 149, 37}},
        {&Form1->Panel2, {64, 312, 149, 37}},      {&Form1->Panel3, {64, 268, 149, 37}},
        {&Form1->Panel4, {64, 224, 149, 37}},      {&Form1->Panel6, {64, 180, 149, 37}},
        {&Form1->Panel7, {64, 136, 149, 37}},      {&Form1->Panel8, {64, 92, 149, 37}},
        {&Form1->Panel9, {64, 48, 149, 37}},       {&Form1->ButtonPanel, {64, 356, 149, 37}},
        {&Form1->Button1, {80, 8, 117, 29}},       {&Form1->SpeedButton8, {4, 8, 21, 21}},
        {&Form1->SpeedButton10, {28, 8, 21, 21}},  {&Form1->SpeedButton14, {52, 8, 21, 21}},
        {&Form1->SpeedButton11, {76, 8, 21, 21}},  {&Form1->SpeedButton12, {100, 8, 21, 21}},
        {&Form1->SpeedButton13, {124, 8, 21, 21}}, {&Form1->Panel5, {228, 104, 25, 25}},
        {&Form1->Image25, {4, 4, 21, 21}},
    };
    for (const auto &[control, place] : places)
        EXPECT_EQ(PlaceOf(*control), place) << "control at " << place.left << "," << place.top;
    EXPECT_EQ(Form1->Button1.Caption, "Last Chance!");
    EXPECT_EQ(Form1->Image25.Parent(), &Form1->Panel5);
    EXPECT_EQ(Form1->Panel5.EffectiveColor(), clWhite);
    for (int32_t p = 1; p <= PegCount; ++p)
        EXPECT_EQ(Form1->EntryPeg(p).Parent(), &Form1->ButtonPanel);
}

// Each palette glyph is its colour with silver corners, so the corners show the button face.
TEST_F(BoardLayout, ThePaletteShowsSixColoursTopToBottom) {
    StartGame();
    const std::pair<const TSpeedButton *, TColor> palette[] = {
        {&Form1->SpeedButton1, RGB(255, 0, 0)},   {&Form1->SpeedButton3, RGB(0, 255, 0)},
        {&Form1->SpeedButton5, RGB(255, 255, 0)}, {&Form1->SpeedButton6, RGB(0, 0, 255)},
        {&Form1->SpeedButton9, RGB(255, 0, 255)}, {&Form1->SpeedButton7, RGB(128, 0, 0)},
    };
    // The buttons are 25 high with a gap of 3, so the tops run 148, 176, 204, 232, 260, 288.
    int top = 148;
    for (const auto &[button, colour] : palette) {
        EXPECT_EQ(PlaceOf(*button), (TPlace{228, top, 25, 25}));
        const TBitmap &glyph = button->Glyph;
        // The size is asserted first because the loops read pixels up to 15,15. A wrong pixel then
        // ends the test at once instead of giving up to 256 messages.
        ASSERT_EQ(glyph.Width(), 16);
        ASSERT_EQ(glyph.Height(), 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // True for four pixels only: (0,0) is a corner, while (0,7) is on the edge but
                // must have the full colour.
                const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
                ASSERT_EQ(glyph.Pixel(x, y), corner ? clSilver : colour) << x << "," << y;
            }
        top += 28;
    }
}

// The cover right above the entry row commits it, and "Last Chance!" the top row.
TEST_F(BoardLayout, EachRowHasItsCoverAndItsCommitControl) {
    StartGame();
    // Entry row - 1 belongs to the row. Panel5 holds the picture of the selected colour and is no
    // cover, so the names skip from Panel4 to Panel6.
    const TPanel *covers[] = {&Form1->Panel1, &Form1->Panel2, &Form1->Panel3, &Form1->Panel4,
                              &Form1->Panel6, &Form1->Panel7, &Form1->Panel8, &Form1->Panel9};
    const TControl *commits[] = {&Form1->Panel2, &Form1->Panel3, &Form1->Panel4, &Form1->Panel6,
                                 &Form1->Panel7, &Form1->Panel8, &Form1->Panel9, &Form1->Button1};
    for (int32_t row = 1; row <= RowCount; ++row) {
        // Addresses are compared, so the lookups must return the form's own controls and not
        // copies that look the same.
        EXPECT_EQ(&Form1->Cover(row), covers[row - 1]) << "row " << row;
        EXPECT_EQ(&Form1->CommitControl(row), commits[row - 1]) << "row " << row;
    }
}

TEST_F(BoardLayout, EachRowHasAnOpaqueBlacksAndWhitesBox) {
    StartGame();
    for (int32_t row = 1; row <= RowCount; ++row) {
        // Rows rise by 44 from 356 and a box sits 8 below the top of its row: row 1 gives 364, row
        // 8 gives 356 - 308 + 8 = 56.
        const int top = 356 - 44 * (row - 1) + 8;
        struct {
            const TLabel &box;
            int left;
            TColor ground, ink;
        } const boxes[] = {{Form1->BlacksBox(row), 4, clBlack, clWhite},
                           {Form1->WhitesBox(row), 32, clWhite, clBlack}};
        for (const auto &test : boxes) {
            EXPECT_EQ(PlaceOf(test.box), (TPlace{test.left, top, 21, 21})) << "row " << row;
            EXPECT_EQ(test.box.EffectiveColor(), test.ground) << "row " << row;
            EXPECT_EQ(test.box.EffectiveFont().Color, test.ink) << "row " << row;
            EXPECT_EQ(test.box.EffectiveFont().Name, "System");
            EXPECT_EQ(test.box.EffectiveFont().Height, -13);
            EXPECT_FALSE(test.box.AutoSize) << "its size is fixed";
            EXPECT_FALSE(test.box.Transparent);
            EXPECT_EQ(test.box.Alignment, TAlignment::taCenter);
        }
    }
}

TEST_F(BoardLayout, TheMenuHasGameAndHelp) {
    StartGame();
    // The menus are flattened into one list in order, with a colon marking the top-level entries,
    // so a moved, missing or extra item fails the one comparison.
    std::vector<std::string> captions;
    for (const TMenuItem *menu : Form1->MainMenu1.Items()) {
        captions.push_back(menu->Caption + ":");
        for (const TMenuItem *item : menu->Items())
            captions.push_back(item->Caption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Game:", "New", "-", "Exit",
                                                  "Help:", "Details...", "About..."}));
    EXPECT_EQ(Form1->Menu, &Form1->MainMenu1);
    EXPECT_TRUE(Form1->N1.IsSeparator());
    EXPECT_FALSE(Form1->N1.OnClick) << "a separator does nothing";
}

} // namespace
