#include "tests/unit/GameFixture.h"

namespace {

using ResultWindows = GameTest;

TEST_F(ResultWindows, TheWinCaptionNamesTheRowWithoutASingular) {
    StartGame();
    const std::pair<int32_t, const char *> cases[] = {
        {1, "1 turns."}, {8, "8 turns."}, {1234, "123 turns."}, {-5, "-5 turns."}};
    for (auto [turns, caption] : cases) {
        Game.TurnsTaken = turns;
        Form2->Show();
        EXPECT_EQ(Form2->Label3.Caption, caption);
        EXPECT_LE(Form2->Label3.Caption.size(), 10u);
        Form2->Button1.Click();
        EXPECT_FALSE(Form2->Visible());
    }
}

TEST_F(ResultWindows, TheWinCaptionIsRebuiltAtEachActivationOnly) {
    StartGame();
    Game.TurnsTaken = 2;
    Form2->Show();
    Game.TurnsTaken = 5;
    Form2->Show();
    EXPECT_EQ(Form2->Label3.Caption, "2 turns.") << "showing it again changes nothing";
    Application.ActivateForm(*Form1);
    Application.ActivateForm(*Form2);
    EXPECT_EQ(Form2->Label3.Caption, "5 turns.");
}

TEST_F(ResultWindows, TheLoseWindowDrawsTheSolutionOnSilver) {
    StartGame();
    for (int p = 1; p <= PegCount; ++p) Game.Solution[p] = 7 - p;
    Form3->Show();
    const TBitmap &picture = Form3->Image1.Picture.Bitmap();
    ASSERT_EQ(picture.Width(), 161);
    ASSERT_EQ(picture.Height(), 33);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 161; ++x) {
            const int position = (x - 4) / 24 + 1;
            const bool onPeg = x >= 4 && position <= 6 && (x - 4) % 24 < 20 && y >= 4 && y < 24;
            const TColor expected = onPeg ? TestPegColour(7 - position) : clSilver;
            ASSERT_EQ(picture.Pixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(ResultWindows, ALosingGameShowsTheCodeThroughTheBoard) {
    StartGame();
    SetCode({5, 5, 6, 6, 1, 2});
    EnterRow({3, 3, 3, 3, 3, 3});
    for (int32_t row = 1; row <= 7; ++row) CommitControl(row).Click();
    Form1->Button1.Click();
    ASSERT_TRUE(Form3->Visible());
    EXPECT_EQ(Application.ActiveForm(), Form3);
    EXPECT_EQ(Form3->Image1.Picture.Bitmap().Pixel(4 + 2 * 24 + 5, 9), TestPegColour(6));
}

TEST_F(ResultWindows, AMissingPictureStopsTheDrawingAtEachActivation) {
    StartGame();
    for (int p = 1; p <= PegCount; ++p) Game.Solution[p] = p;
    RemovePicture(3);
    Form3->Show();
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0].Text, "Cannot open file pegwyn/col3.bmp.");
    const TBitmap &picture = Form3->Image1.Picture.Bitmap();
    EXPECT_EQ(picture.Pixel(4 + 5, 9), TestPegColour(1));
    EXPECT_EQ(picture.Pixel(28 + 5, 9), TestPegColour(2));
    EXPECT_EQ(picture.Pixel(52 + 5, 9), clSilver);
    EXPECT_TRUE(Form3->Visible()) << "the window stays open";
    Application.ActivateForm(*Form1);
    Application.ActivateForm(*Form3);
    EXPECT_EQ(ErrorBoxes().size(), 2u) << "the next activation tries again";
}

TEST_F(ResultWindows, TheCloseBoxHidesAResultWindow) {
    StartGame();
    Form2->Show();
    Form2->Close();
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Application.Terminated());
    EXPECT_EQ(Application.ActiveForm(), Form1);
}

} // namespace
