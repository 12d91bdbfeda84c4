// An auto-sized label takes the size of its text in the forms, measured by the application's
// display, so a label that no screen shows has the size a shown one has: fitted whenever a
// handler ends, and before the display takes the forms over in the middle of one.
#include "platform/forms/Application.h"
#include "platform/forms/HeadlessDisplay.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>

namespace {

// Measures as no real font does, so that a size can only have come from here: seven pixels
// a character and three more, seventeen high. It notes the label's size each time it is
// handed the forms in the middle of a handler.
class TRulerDisplay : public THeadlessDisplay {
  public:
    TSize TextExtent(const TFont &, const std::string &text) override {
        return {7 * int(text.size()) + 3, 17};
    }
    void ProcessMessages(double) override {
        if (watched) SeenSizes.push_back({watched->Width, watched->Height});
    }
    const TLabel *watched = nullptr;
    std::vector<TSize> SeenSizes;
};

class LabelFit : public ::testing::Test {
  protected:
    LabelFit() {
        ResetApplication();
        Application.SetDisplay(&display_);
        Application.CreateForm(form_);
        form_->Font = MakeFont("MS Sans Serif", 11);
    }
    ~LabelFit() override { ResetApplication(); }

    // Shows the window the way a program does, in a handler.
    void ShowForm() {
        Application.Dispatch([this] { form_->Show(); });
    }

    TRulerDisplay display_;
    TForm *form_ = nullptr;
};

struct FitCase {
    const char *what;
    std::string caption;
    bool autoSize, wordWrap;
    int width, height; // once its window shows
};

TEST_F(LabelFit, TakesTheSizeOfItsTextAsTheDisplayMeasuresIt) {
    const FitCase cases[] = {
        {"one line", "Install to:", true, false, 7 * 11 + 3, 17},
        {"an empty label keeps the height of a line, as one blank", "", true, false, 7 + 3, 17},
        {"a wrapping label keeps its width and takes its lines' height",
         "Could not create the folder", true, true, 100, 3 * 17},
        {"a label that is not auto-sized keeps its box", "Install to:", false, false, 40, 9},
    };
    for (const FitCase &test : cases) {
        TLabel label(form_);
        label.SetBounds(12, 30, 40, 9);
        if (test.wordWrap) label.Width = 100;
        label.Caption = test.caption;
        label.AutoSize = test.autoSize;
        label.WordWrap = test.wordWrap;
        form_->Hide();
        ShowForm();
        EXPECT_EQ((std::array{label.Left, label.Top, label.Width, label.Height}),
                  (std::array{12, 30, test.width, test.height}))
            << test.what;
    }
}

TEST_F(LabelFit, FollowsTheTextAHandlerGivesIt) {
    TPanel panel(form_);
    TLabel label(&panel);
    label.Caption = "Status:";
    ShowForm();
    EXPECT_EQ(label.Width, 7 * 7 + 3) << "a label inside a panel";
    TButton button(form_);
    button.OnClick = [&] { label.Caption = "Cleaning up"; };
    button.Click();
    EXPECT_EQ(label.Width, 7 * 11 + 3) << "the caption a handler gave it";
}

TEST_F(LabelFit, OnAHiddenWindowWaitsUntilTheWindowIsShown) {
    TLabel label(form_);
    label.SetBounds(12, 30, 137, 22);
    label.Caption = "Congratulations!";
    Application.Dispatch([] {});
    EXPECT_EQ((std::array{label.Width, label.Height}), (std::array{137, 22}))
        << "no font is measured for a window nobody sees";
    ShowForm();
    EXPECT_EQ((std::array{label.Width, label.Height}), (std::array{7 * 16 + 3, 17}));
}

// A long handler lets the display show the windows while it works: the label it changed
// is fitted by then, and again after further changes.
TEST_F(LabelFit, IsFittedWhenALongHandlerLetsTheDisplayShowTheForms) {
    TLabel label(form_);
    label.Caption = "Label2";
    ShowForm();
    display_.watched = &label;
    Application.Dispatch([&] {
        label.Caption = "Copying Archive.";
        Application.ProcessMessages();
        label.Caption = "Cleaning up";
        Application.ProcessMessages();
    });
    ASSERT_EQ(display_.SeenSizes.size(), 2u);
    EXPECT_EQ(display_.SeenSizes[0].Width, 7 * 16 + 3);
    EXPECT_EQ(display_.SeenSizes[1].Width, 7 * 11 + 3);
}

// Without a display of the program's own, the headless one measures: half the character
// height a character.
TEST(HeadlessLabel, TakesTheHeadlessDisplaysMeasure) {
    ResetApplication();
    TForm *form = nullptr;
    Application.CreateForm(form);
    TLabel label(form);
    label.Font = MakeFont("MS Sans Serif", 20);
    label.Caption = "Directory Name:";
    Application.Dispatch([form] { form->Show(); });
    const TSize measured = Application.Display().TextExtent(label.EffectiveFont(), label.Caption);
    EXPECT_EQ((std::array{label.Width, label.Height}),
              (std::array{measured.Width, measured.Height}));
    EXPECT_EQ((std::array{label.Width, label.Height}), (std::array{15 * 10, 20}));
    ResetApplication();
}

} // namespace
