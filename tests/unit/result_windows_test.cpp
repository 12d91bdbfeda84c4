/*
 * Checks what the two result windows look like and when they refresh themselves: Form2 announces a
 * win with the number of turns, Form3 a loss with a drawing of the solution. Each test calls
 * StartGame first and then works on the live forms, setting the Game state they read and showing
 * or activating them. The caption and the drawing are made when a window is activated, so tests
 * that change Game must do so before that. Expected places are fixed numbers, while client sizes
 * are measured on the running platform.
 */
#include "tests/unit/GameFixture.h"

namespace {

using ResultWindows = GameTest;

// The client area a sizeable window of the given outer size has on this platform.
std::pair<int, int> SizeableClientOf(int outerWidth, int outerHeight) {
    // The frame's thickness differs between platforms, so a throwaway form with the same border
    // style turns the outer size into the client size to expect.
    TForm reference;
    reference.BorderStyle = TBorderStyle::bsSizeable;
    reference.SetOuterSize(outerWidth, outerHeight);
    return {reference.ClientWidth, reference.ClientHeight};
}

struct TLabelDesign {
    const TLabel *label;
    int left, top, width; // 22 high
    const char *caption;
    TColor colour;
};

TEST_F(ResultWindows, OpenHiddenAtTheirPlaces) {
    StartGame();
    // The table holds outer sizes, frame included; the loop turns them into client sizes through
    // SizeableClientOf before comparing.
    struct {
        const TForm *form;
        const char *caption;
        TColor colour;
        int left, top, outerWidth, outerHeight;
    } const windows[] = {{Form2, "You Win!", clWhite, 366, 241, 291, 202},
                         {Form3, "You Lose!", clSilver, 317, 132, 275, 218}};
    for (const auto &test : windows) {
        EXPECT_EQ(test.form->Caption, test.caption);
        EXPECT_EQ(test.form->EffectiveColor(), test.colour) << test.caption;
        EXPECT_EQ(test.form->Left, test.left) << test.caption;
        EXPECT_EQ(test.form->Top, test.top) << test.caption;
        EXPECT_EQ(std::pair(test.form->ClientWidth, test.form->ClientHeight),
                  SizeableClientOf(test.outerWidth, test.outerHeight))
            << test.caption;
        EXPECT_EQ(test.form->BorderStyle, TBorderStyle::bsSizeable) << test.caption;
        EXPECT_EQ(test.form->BorderIcons.size(), 3u) << "system menu, minimise and maximise";
        EXPECT_EQ(test.form->Font->Name, "System");
        EXPECT_EQ(test.form->Font->Height, -13);
        EXPECT_FALSE(test.form->Visible()) << "created hidden";
    }
}

TEST_F(ResultWindows, TheirControlsStandAtTheirPlaces) {
    StartGame();
    const TLabelDesign labels[] = {
        {&Form2->Label1, 72, 24, 137, "Congratulations!", clWindowText},
        {&Form2->Label2, 28, 64, 224, "You solved the problem in ", clBlack},
        {&Form2->Label3, 112, 100, 77, "", clWindowText},
        {&Form3->Label25, 84, 32, 98, "Game Over", clWindowText},
        {&Form3->Label26, 56, 72, 149, "The Solution was:", clBlack},
    };
    for (const TLabelDesign &test : labels) {
        EXPECT_EQ(
            (std::array{test.label->Left, test.label->Top, test.label->Width, test.label->Height}),
            (std::array{test.left, test.top, test.width, 22}))
            << test.caption;
        EXPECT_EQ(test.label->Caption, test.caption);
        EXPECT_TRUE(test.label->AutoSize) << test.caption;
        EXPECT_EQ(test.label->EffectiveFont().Name, "Arial");
        EXPECT_EQ(test.label->EffectiveFont().Height, -19);
        EXPECT_EQ(test.label->EffectiveFont().Color, test.colour) << test.caption;
    }
    const TImage &solution = Form3->Image1;
    EXPECT_EQ((std::array{solution.Left, solution.Top, solution.Width, solution.Height}),
              (std::array{60, 104, 161, 33}));
    EXPECT_TRUE(solution.Picture.Bitmap().Empty()) << "no picture before the first activation";
    for (const auto &[button, place] : {std::pair{&Form2->Button1, std::array{100, 144, 93, 25}},
                                        std::pair{&Form3->Button2, std::array{80, 152, 105, 29}}}) {
        EXPECT_EQ((std::array{button->Left, button->Top, button->Width, button->Height}), place);
        EXPECT_EQ(button->Caption, "OK");
        // A control without a Font of its own tests as false here, unlike the labels above, which
        // are checked for Arial.
        EXPECT_FALSE(button->Font) << "the window's font";
    }
}

TEST_F(ResultWindows, TheWinCaptionNamesTheRowWithoutASingular) {
    StartGame();
    // The number gives way, not the word: 1234 is cut to three characters, making "123 turns.",
    // exactly the ten characters allowed. Cutting the finished text instead would have left "1234
    // turns" without its full stop. A minus sign counts as a character, so -5 fits whole.
    const std::pair<int32_t, const char *> cases[] = {
        {1, "1 turns."}, {8, "8 turns."}, {1234, "123 turns."}, {-5, "-5 turns."}};
    for (auto [turns, caption] : cases) {
        Game.TurnsTaken = turns;
        Form2->Show();
        EXPECT_EQ(Form2->Label3.Caption, caption);
        EXPECT_LE(Form2->Label3.Caption.size(), 10u);
        // Closing the window through its own button makes the next round's Show a new activation;
        // a window still open would keep the previous caption.
        Form2->Button1.Click();
        EXPECT_FALSE(Form2->Visible());
    }
}

TEST_F(ResultWindows, TheWinCaptionIsRebuiltAtEachActivationOnly) {
    StartGame();
    Game.TurnsTaken = 2;
    Form2->Show();
    // The window is already active, so this second Show is no activation and the new count must
    // not appear yet.
    Game.TurnsTaken = 5;
    Form2->Show();
    EXPECT_EQ(Form2->Label3.Caption, "2 turns.") << "showing it again changes nothing";
    // Form1 has to take over first, as activating Form2 while it is active would change nothing.
    Application.ActivateForm(*Form1);
    Application.ActivateForm(*Form2);
    EXPECT_EQ(Form2->Label3.Caption, "5 turns.");
}

TEST_F(ResultWindows, TheLoseWindowDrawsTheSolutionOnSilver) {
    StartGame();
    // Solution is indexed from 1. Colours 6 down to 1 are all different and differ from their
    // positions, so pegs drawn in reverse, or numbered by position, would be noticed.
    for (int p = 1; p <= PegCount; ++p)
        Game.Solution[p] = 7 - p;
    Form3->Show();
    const TBitmap &picture = Form3->Image1.Picture.Bitmap();
    ASSERT_EQ(picture.Width(), 161);
    ASSERT_EQ(picture.Height(), 33);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 161; ++x) {
            // Slots are 24 wide from x = 4, each a peg of 20 and a gap of 4. For x = 28 this gives
            // (28 - 4) / 24 + 1 = 2, colour 7 - 2 = 5. Division rounds towards zero, so x = 0 also
            // gives position 1, which is why x >= 4 is tested separately below. From x = 148 the
            // position is 7, past the last peg, and silver is expected.
            const int position = (x - 4) / 24 + 1;
            const bool onPeg = x >= 4 && position <= 6 && (x - 4) % 24 < 20 && y >= 4 && y < 24;
            const TColor expected = onPeg ? TestPegColour(7 - position) : clSilver;
            // An assertion rather than an expectation, so a misplaced drawing reports its first
            // wrong pixel and not thousands.
            ASSERT_EQ(picture.Pixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(ResultWindows, ALosingGameShowsTheCodeThroughTheBoard) {
    StartGame({5, 5, 6, 6, 1, 2});
    // Colour 3 does not occur in the code, so this row cannot win.
    EnterRow({3, 3, 3, 3, 3, 3});
    for (int32_t row = 1; row <= 7; ++row)
        CommitControl(row).Click();
    Form1->Button1.Click();
    ASSERT_TRUE(Form3->Visible());
    EXPECT_EQ(Application.ActiveForm(), Form3);
    // The third slot starts at 4 + 2 * 24 = 52, and x = 57, y = 9 lies five pixels inside its peg.
    // The third colour of the code given to StartGame is 6.
    EXPECT_EQ(Form3->Image1.Picture.Bitmap().Pixel(4 + 2 * 24 + 5, 9), TestPegColour(6));
}

TEST_F(ResultWindows, AMissingPictureStopsTheDrawingAtEachActivation) {
    StartGame();
    // With each colour at the position of its own number, the picture removed below belongs to the
    // third peg, and two pegs come before it.
    for (int p = 1; p <= PegCount; ++p)
        Game.Solution[p] = p;
    RemovePicture(3);
    Form3->Show();
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0].Text, "Cannot open file pegwyn/col3.bmp.");
    const TBitmap &picture = Form3->Image1.Picture.Bitmap();
    EXPECT_EQ(picture.Pixel(4 + 5, 9), TestPegColour(1));
    EXPECT_EQ(picture.Pixel(28 + 5, 9), TestPegColour(2));
    // The first two pegs stay drawn and the third place keeps the ground colour, so the failure
    // neither wipes the picture nor leaves something else there.
    EXPECT_EQ(picture.Pixel(52 + 5, 9), clSilver);
    EXPECT_TRUE(Form3->Visible()) << "the window stays open";
    // Leaving and returning is what counts as a new activation; the second error box shows that
    // the failure was not remembered.
    Application.ActivateForm(*Form1);
    Application.ActivateForm(*Form3);
    EXPECT_EQ(ErrorBoxes().size(), 2u) << "the next activation tries again";
}

TEST_F(ResultWindows, TheCloseBoxHidesAResultWindow) {
    StartGame();
    Form2->Show();
    // Closing only hides a result window: the program runs on and the main form becomes active
    // again.
    Form2->Close();
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Application.Terminated());
    EXPECT_EQ(Application.ActiveForm(), Form1);
}

} // namespace
