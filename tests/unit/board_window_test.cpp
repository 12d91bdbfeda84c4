/*
 * Plays through the window: the tests click palette, pegs, covers and menu items, then check the
 * pictures, panels, captions and the shared Game state. A turn goes from StartGame, with a chosen
 * code where the score matters, through EnterRow to a click on the row's commit control, which
 * draws the row, shows its counts and moves the entry panel. TestPegColour tells which peg picture
 * a sampled pixel came from, with 7 for an empty hole.
 */
#include "tests/unit/GameFixture.h"

namespace {

// The y at which a row is drawn in the board picture, indexed by row, with element 0 unused. The
// step is 44 except between rows 5 and 6, where it is 42, so a formula with a fixed step would not
// fit.
const int32_t RowDrawY[] = {0, 318, 274, 230, 186, 142, 100, 56, 12};
// The top of the entry panel after that many commits: 356 at the start, 44 less each time, 48
// after seven. The last value repeats because there is no row above the eighth.
const int32_t EntryTop[] = {356, 312, 268, 224, 180, 136, 92, 48, 48};

// The colour drawn at a peg place of a row in the board picture.
TColor BoardPeg(int32_t row, int32_t position) {
    // Row and position count from 1. Position 3 of row 1 is read at x 6 + 48 + 5 = 59 and y 318 +
    // 5 = 323.
    return Form1->Image1.Picture.Bitmap().Pixel(6 + 24 * (position - 1) + 5, RowDrawY[row] + 5);
}

using BoardWindow = GameTest;

TEST_F(BoardWindow, ANewGameShowsAnEmptyBoard) {
    StartGame();
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(Application.MainForm(), Form1);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->ButtonPanel.Top, 356);
    for (TControl *cover : {&Form1->Panel2, &Form1->Panel3, &Form1->Panel4, &Form1->Panel6,
                            &Form1->Panel7, &Form1->Panel8, &Form1->Panel9})
        EXPECT_TRUE(cover->Visible());
    EXPECT_FALSE(Form1->Button1.Visible());
    for (int32_t row = 1; row <= RowCount; ++row) {
        EXPECT_EQ(Form1->BlacksBox(row).Caption, "");
        EXPECT_EQ(Form1->WhitesBox(row).Caption, "");
    }
    const TBitmap &board = Form1->Image1.Picture.Bitmap();
    // The size is asserted first because all_of is also true for a picture without pixels.
    ASSERT_EQ(board.Width(), 149);
    ASSERT_EQ(board.Height(), 345);
    EXPECT_TRUE(std::all_of(board.Pixels().begin(), board.Pixels().end(),
                            [](TColor c) { return c == clSilver; }));
    EXPECT_EQ(Form1->SelectedPicture, "pegwyn/col1.bmp");
    EXPECT_EQ(Form1->Image25.Picture.Bitmap().Pixel(0, 0), TestPegColour(1));
    for (int32_t p = 1; p <= PegCount; ++p)
        EXPECT_EQ(Form1->EntryPeg(p).Glyph.Pixel(0, 0), TestPegColour(7));
}

TEST_F(BoardWindow, PlacingAPegShowsTheSelectedColour) {
    StartGame();
    // Button numbers do not follow the order on screen: SpeedButton6 is the fourth palette colour
    // and SpeedButton11 the fourth entry peg.
    Form1->SpeedButton6.Click();
    EXPECT_EQ(Game.SelectedColour, 4);
    EXPECT_EQ(Form1->Image25.Picture.Bitmap().Pixel(3, 3), TestPegColour(4));
    Form1->SpeedButton11.Click();
    EXPECT_EQ(Game.Guess[4], 4);
    EXPECT_EQ(Form1->SpeedButton11.Glyph.Pixel(3, 3), TestPegColour(4));
    EXPECT_EQ(Form1->SpeedButton8.Glyph.Pixel(3, 3), TestPegColour(7));
}

TEST_F(BoardWindow, RowOneWithAnEmptyHoleIsNotCommitted) {
    StartGame();
    EnterRow({1, 2, 3, 4, 5, 6});
    // Empties the hole in the state alone, without a click on the peg, so the refusal shows that
    // the commit goes by Game.Guess.
    Game.Guess[4] = 0;
    Form1->Panel2.Click();
    EXPECT_EQ(Game.Turn, 1);
    EXPECT_TRUE(Form1->Panel2.Visible());
    EXPECT_EQ(Form1->Label1.Caption, "");
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(BoardWindow, OnlyTheCoverAboveTheEntryRowCommits) {
    StartGame({1, 2, 3, 4, 5, 6});
    EnterRow({6, 5, 4, 3, 2, 1});
    // Row 1 is the open row, and its own control, Panel2, is the one that is not clicked.
    for (int32_t row = 2; row <= RowCount; ++row)
        CommitControl(row).Click();
    EXPECT_EQ(Game.Turn, 1);
    EXPECT_EQ(Form1->ButtonPanel.Top, 356);
}

TEST_F(BoardWindow, CommittingRowOneDrawsItAndShowsItsCounts) {
    StartGame({1, 2, 3, 4, 5, 6});
    // Against 1 2 3 4 5 6 only position 1 matches, and one 2 and one 3 are misplaced, hence the
    // captions 1 and 2 below.
    EnterRow({1, 1, 2, 2, 3, 3});
    Form1->Panel2.Click();
    const int32_t expected[] = {1, 1, 2, 2, 3, 3};
    for (int32_t p = 1; p <= PegCount; ++p)
        EXPECT_EQ(BoardPeg(1, p), TestPegColour(expected[p - 1]));
    EXPECT_EQ(Form1->ButtonPanel.Top, 312);
    EXPECT_EQ(Form1->SpeedButton8.Glyph.Pixel(3, 3), TestPegColour(1)) << "the row carries over";
    EXPECT_FALSE(Form1->Panel1.Visible());
    EXPECT_FALSE(Form1->Panel2.Visible());
    EXPECT_EQ(Form1->Label1.Caption, "1");
    EXPECT_EQ(Form1->Label2.Caption, "2");
    EXPECT_EQ(Game.Turn, 2);
}

TEST_F(BoardWindow, EachRowMovesTheEntryPanelAndDrawsAtItsPlace) {
    // The code holds no 2, so rows of 2s cannot win and each shows 0 blacks.
    StartGame({1, 3, 4, 5, 6, 1});
    EnterRow({2, 2, 2, 2, 2, 2});
    for (int32_t row = 1; row <= 7; ++row) {
        // Clicks pegs 2, 3, 4, 5, 6, 1, 2 in turn, at each height of the panel. Row 6 clicks peg
        // 1, which must still be drawn as 2, so the selected colour has to remain 2.
        Form1->EntryPeg(row % 6 + 1).Click();
        CommitControl(row).Click();
        EXPECT_EQ(Form1->ButtonPanel.Top, EntryTop[row]) << "row " << row;
        EXPECT_EQ(Form1->EntryRowTop, EntryTop[row]);
        // After a commit the form still holds the y of the row just drawn, while EntryRowTop is
        // already that of the next row.
        EXPECT_EQ(Form1->RowDrawY, RowDrawY[row]);
        EXPECT_EQ(BoardPeg(row, 1), TestPegColour(2));
        EXPECT_FALSE(Form1->BlacksBox(row).Caption.empty());
    }
    EXPECT_EQ(Form1->BlacksBox(1).Caption, "0") << "no black is shown as 0";
    EXPECT_TRUE(Form1->Button1.Visible());
    // Commits row 8. A miss there ends the game with Form3, whereas a win opens Form2.
    Form1->Button1.Click();
    EXPECT_EQ(BoardPeg(8, 1), TestPegColour(2));
    EXPECT_FALSE(Form1->ButtonPanel.Visible());
    EXPECT_FALSE(Form1->Button1.Visible());
    EXPECT_EQ(Game.Turn, 9);
    EXPECT_TRUE(Form3->Visible());
    EXPECT_FALSE(Form2->Visible());
}

TEST_F(BoardWindow, AWinOnRowThreeClearsTheCommitControls) {
    StartGame({3, 1, 4, 1, 5, 2});
    EnterRow({1, 1, 1, 1, 1, 1});
    Form1->Panel2.Click();
    Form1->Panel3.Click();
    EnterRow({3, 1, 4, 1, 5, 2});
    Form1->Panel4.Click();
    // Label5 and Label6 show the blacks and whites of row 3, as Label1 and Label2 do for row 1.
    EXPECT_EQ(Form1->Label5.Caption, "6");
    EXPECT_EQ(Form1->Label6.Caption, "0");
    EXPECT_FALSE(Form1->Label1.Caption.empty());
    EXPECT_FALSE(Form1->Label3.Caption.empty());
    for (int32_t row = 1; row <= RowCount; ++row)
        EXPECT_FALSE(CommitControl(row).Visible());
    EXPECT_FALSE(Form1->ButtonPanel.Visible());
    // Turn moves on after a win too, so it stands at 4 while the result window reports the 3 turns
    // played.
    EXPECT_EQ(Game.Turn, 4);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->Label3.Caption, "3 turns.");
    EXPECT_EQ(Application.ActiveForm(), Form2);
}

TEST_F(BoardWindow, AWinOnRowSevenHidesLastChanceAgain) {
    StartGame({3, 1, 4, 1, 5, 2});
    EnterRow({1, 1, 1, 1, 1, 1});
    for (int32_t row = 1; row <= 6; ++row)
        CommitControl(row).Click();
    EnterRow({3, 1, 4, 1, 5, 2});
    Form1->Panel9.Click();
    // A miss on row 7 would leave this button visible for row 8, so the win must end with it
    // hidden.
    EXPECT_FALSE(Form1->Button1.Visible());
    EXPECT_EQ(Form2->Label3.Caption, "7 turns.");
}

TEST_F(BoardWindow, NewGameHidesLastChanceAndStartsAtRowOne) {
    StartGame({1, 2, 3, 4, 5, 6});
    EnterRow({2, 2, 2, 2, 2, 2});
    for (int32_t row = 1; row <= 7; ++row)
        CommitControl(row).Click();
    // Asserted so that the check for a hidden button after New cannot pass merely because it was
    // never shown.
    ASSERT_TRUE(Form1->Button1.Visible());
    Form1->NewGame1.Click();
    EXPECT_FALSE(Form1->Button1.Visible());
    EXPECT_EQ(Game.Turn, 1);
    EXPECT_EQ(Form1->ButtonPanel.Top, 356);
    EXPECT_TRUE(Form1->Panel9.Visible());
    EXPECT_EQ(Form1->Label15.Caption, "");
    EXPECT_EQ(BoardPeg(1, 1), clSilver);
}

TEST_F(BoardWindow, ThePaletteStillWorksAfterTheGameEnds) {
    StartGame({3, 1, 4, 1, 5, 2});
    EnterRow({3, 1, 4, 1, 5, 2});
    Form1->Panel2.Click();
    ASSERT_TRUE(Form2->Visible());
    // Copied before the palette click, to show that choosing a colour places no peg.
    const TPegRow guess = Game.Guess;
    Form1->SpeedButton7.Click();
    EXPECT_EQ(Game.SelectedColour, 6);
    EXPECT_EQ(Form1->Image25.Picture.Bitmap().Pixel(3, 3), TestPegColour(6));
    EXPECT_EQ(Game.Guess, guess);
    EXPECT_EQ(Game.Turn, 2);
}

TEST_F(BoardWindow, HelpAndAboutAreOnlyMadeVisible) {
    StartGame();
    Form1->Details1.Click();
    EXPECT_TRUE(Helpful->Visible());
    EXPECT_EQ(Application.ActiveForm(), Helpful);
    Form1->About1.Click();
    EXPECT_EQ(Application.ActiveForm(), aboutbox);
    Form1->Details1.Click();
    EXPECT_TRUE(Helpful->Visible());
    EXPECT_EQ(Application.ActiveForm(), aboutbox) << "an open window is not brought forward";
}

TEST_F(BoardWindow, ExitEndsTheProgramWithResultWindowsOpen) {
    StartGame();
    // Opened directly, without a lost game, so that a second window is showing when Exit is
    // clicked.
    Form3->Show();
    Form1->Exit1.Click();
    EXPECT_TRUE(Application.Terminated());
}

TEST_F(BoardWindow, ClosingTheBoardEndsTheProgram) {
    StartGame();
    Form1->Close();
    EXPECT_TRUE(Application.Terminated());
}

} // namespace
