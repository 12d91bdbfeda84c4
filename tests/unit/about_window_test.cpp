#include "tests/unit/GameFixture.h"
#include <set>

namespace {

using AboutWindow = GameTest;

TEST_F(AboutWindow, IsLaidOutAsDesigned) {
    StartGame();
    EXPECT_EQ(aboutbox->Caption, "About Pegwyn");
    EXPECT_EQ(aboutbox->Left, 296);
    EXPECT_EQ(aboutbox->Top, 236);
    EXPECT_EQ(aboutbox->ClientWidth, 239);
    EXPECT_EQ(aboutbox->ClientHeight, 139);
    EXPECT_EQ(aboutbox->BorderStyle, TBorderStyle::bsDialog);
    EXPECT_EQ(aboutbox->BorderIcons, std::set<TBorderIcon>{TBorderIcon::biSystemMenu});
    EXPECT_FALSE(aboutbox->Visible());
    const TControl &image = aboutbox->Image1;
    EXPECT_EQ((std::array{image.Left, image.Top, image.Width, image.Height}),
              (std::array{12, 28, 37, 37}));
    struct LabelCase {
        const TLabel *label;
        int top;
    };
    for (const LabelCase &test :
         {LabelCase{&aboutbox->Label1, 16}, LabelCase{&aboutbox->Label2, 40},
          LabelCase{&aboutbox->Label3, 68}}) {
        EXPECT_EQ(test.label->Left, 64);
        EXPECT_EQ(test.label->Top, test.top);
        EXPECT_EQ(test.label->Height, 13);
        EXPECT_FALSE(test.label->Caption.empty());
        // The headless display measures half the character height a character.
        EXPECT_EQ(test.label->Width, int(test.label->Caption.size()) * 11 / 2)
            << "as wide as its text";
        EXPECT_LE(test.label->Left + test.label->Width, aboutbox->ClientWidth);
        EXPECT_EQ(test.label->EffectiveFont().Name, "MS Sans Serif");
        EXPECT_EQ(test.label->EffectiveFont().Height, -11);
        EXPECT_EQ(test.label->EffectiveFont().Color, clBlack);
    }
    EXPECT_EQ(aboutbox->Label1.Caption, "Pegwyn version 1.0");
    const TButton &ok = aboutbox->Button1;
    EXPECT_EQ((std::array{ok.Left, ok.Top, ok.Width, ok.Height}), (std::array{84, 104, 75, 25}));
    EXPECT_EQ(ok.Caption, "OK");
}

// Samples the picture: silver ground, the four squares, and the white question mark.
TEST_F(AboutWindow, ShowsAQuestionMarkOverFourSquares) {
    StartGame();
    const TBitmap &picture = aboutbox->Image1.Picture.Bitmap();
    ASSERT_EQ(picture.Width(), 32);
    ASSERT_EQ(picture.Height(), 32);
    EXPECT_EQ(picture.Pixel(0, 0), clSilver);
    EXPECT_EQ(picture.Pixel(31, 31), clSilver);
    EXPECT_EQ(picture.Pixel(4, 10), clRed);
    EXPECT_EQ(picture.Pixel(27, 13), clFuchsia);
    EXPECT_EQ(picture.Pixel(4, 27), clYellow);
    EXPECT_EQ(picture.Pixel(27, 27), clMaroon);
    std::set<TColor> colours(picture.Pixels().begin(), picture.Pixels().end());
    EXPECT_LE(colours.size(), 16u);
    const auto white = std::count(picture.Pixels().begin(), picture.Pixels().end(), clWhite);
    EXPECT_GT(white, 80) << "a large white mark";
    EXPECT_EQ(picture.Pixel(16, 22), clWhite) << "the mark's dot";
}

TEST_F(AboutWindow, OkAndTheCloseBoxHideIt) {
    StartGame();
    for (bool byCloseBox : {false, true}) {
        Form1->About1.Click();
        ASSERT_TRUE(aboutbox->Visible());
        if (byCloseBox)
            aboutbox->Close();
        else
            aboutbox->Button1.Click();
        EXPECT_FALSE(aboutbox->Visible());
        EXPECT_TRUE(Form1->Visible()) << "the board stays";
    }
}

TEST_F(AboutWindow, OpeningItTwiceLeavesOneUnchangedWindow) {
    StartGame();
    const size_t windows = Application.Forms().size();
    Form1->About1.Click();
    Form1->About1.Click();
    EXPECT_TRUE(aboutbox->Visible());
    EXPECT_EQ(Application.Forms().size(), windows);
    EXPECT_EQ(aboutbox->Label1.Caption, "Pegwyn version 1.0");
    EXPECT_EQ(Application.ActiveForm(), aboutbox);
}

} // namespace
