/*
 * Breaks one peg picture, by deleting it or overwriting it with text, then clicks or starts the
 * game and checks how far the action got. The error box is compared first, then the state,
 * captions and pixels left behind. Steps done before the failed load stay done, so these tests fix
 * the order of steps within an action.
 */
#include "platform/graphics/Bmp.h"
#include "tests/unit/GameFixture.h"

namespace {

using BoardFailures = GameTest;

void ExpectOneErrorBox(const std::string &text) {
    // ASSERT leaves only this helper, before ErrorBoxes()[0] is read; the calling test runs on.
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0].Caption, "Pegwyn");
    EXPECT_EQ(ErrorBoxes()[0].Text, text);
}

TEST_F(BoardFailures, AMissingHolePictureAtStartStopsAtTheEntryPegs) {
    RemovePicture(7);
    StartGame();
    ExpectOneErrorBox("Cannot open file pegwyn/col7.bmp.");
    EXPECT_TRUE(Form1->Visible()) << "the window still opens";
    EXPECT_EQ(Game.Turn, 1);
    EXPECT_EQ(Form1->Image1.Picture.Bitmap().Pixel(0, 0), clSilver);
    EXPECT_TRUE(Form1->Panel2.Visible());
    EXPECT_TRUE(Form1->SpeedButton8.Glyph.Empty());
}

TEST_F(BoardFailures, AMissingColourOnePictureLeavesTheBoardAsItWas) {
    StartGame({1, 2, 3, 4, 5, 6});
    EnterRow({2, 2, 2, 2, 2, 2});
    Form1->Panel2.Click();
    Form1->Panel3.Click();
    RemovePicture(1);
    Form1->NewGame1.Click();
    ExpectOneErrorBox("Cannot open file pegwyn/col1.bmp.");
    // The two commits had raised the entry panel to 268. Its return to 356 and the reset of the
    // state come before colour 1 is loaded; the counts, covers and entry glyphs come after.
    EXPECT_EQ(Form1->ButtonPanel.Top, 356);
    EXPECT_EQ(Game.Turn, 1);
    EXPECT_EQ(Game.Guess, TPegRow{});
    EXPECT_EQ(Form1->Label1.Caption, "1") << "the counts keep their texts";
    EXPECT_FALSE(Form1->Panel2.Visible()) << "the covers are not shown again";
    EXPECT_EQ(Form1->SpeedButton8.Glyph.Pixel(3, 3), TestPegColour(2));
}

TEST_F(BoardFailures, AMalformedPictureIsNotAValidBitmap) {
    WriteText(scratch.Path() / "Pegwyn" / "col5.bmp", "BM not a picture");
    StartGame();
    Form1->SpeedButton9.Click();
    ExpectOneErrorBox("Bitmap image is not valid.");
    EXPECT_EQ(Game.SelectedColour, 5);
    EXPECT_EQ(Form1->SelectedPicture, "pegwyn/col5.bmp");
    EXPECT_EQ(Form1->Image25.Picture.Bitmap().Pixel(3, 3), TestPegColour(1));
    Form1->SpeedButton12.Click();
    EXPECT_EQ(ErrorBoxes().size(), 2u);
    EXPECT_EQ(Game.Guess[5], 5) << "the peg is placed before its picture is read";
    EXPECT_EQ(Form1->SpeedButton12.Glyph.Pixel(3, 3), TestPegColour(7));
}

TEST_F(BoardFailures, ACommitStopsAtThePegWhosePictureIsMissing) {
    StartGame({1, 2, 3, 4, 5, 6});
    EnterRow({1, 2, 3, 4, 5, 6});
    RemovePicture(3);
    Form1->Panel2.Click();
    ExpectOneErrorBox("Cannot open file pegwyn/col3.bmp.");
    const TBitmap &board = Form1->Image1.Picture.Bitmap();
    // Pegs stand 24 apart from x 6 and row 1 is drawn from y 318; the added 5 samples inside the
    // peg.
    EXPECT_EQ(board.Pixel(6 + 5, 318 + 5), TestPegColour(1));
    EXPECT_EQ(board.Pixel(30 + 5, 318 + 5), TestPegColour(2));
    EXPECT_EQ(board.Pixel(54 + 5, 318 + 5), clSilver);
    EXPECT_EQ(Form1->Label1.Caption, "") << "the row is not scored";
    EXPECT_EQ(Game.Turn, 1);
    EXPECT_EQ(Form1->ButtonPanel.Top, 312);
    EXPECT_FALSE(Form1->Panel2.Visible());
    Form1->Panel2.Click();
    EXPECT_EQ(ErrorBoxes().size(), 1u) << "the hidden cover cannot be clicked again";
}

} // namespace
