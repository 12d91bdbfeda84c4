// Every designed text fits the box designed for it, measured as the screen display measures
// and draws it: each label's, button's and panel's caption inside its control, each memo's
// lines without a wrap that was not designed and within its height. No window is shown.
#include "game/Board.h"
#include "installer/shinend.h"
#include "installer/shinmain.h"
#include "platform/display/fltk/Fonts.h"
#include "platform/forms/Application.h"
#include "platform/forms/HeadlessDisplay.h"
#include "platform/forms/Memo.h"
#include "suite/frontend/FrontEnd.h"
#include "suite/kvshar/ArchiveWindow.h"
#include "suite/viewer/Viewer.h"
#include <gtest/gtest.h>

namespace {

// A display that lays text out with the screen's measurement and shows nothing.
class TMeasuringDisplay : public THeadlessDisplay {
  public:
    TSize TextExtent(const TFont &font, const std::string &text) override {
        return MeasureText(font, text);
    }
};

struct TProgram {
    const char *Name;
    void (*CreateWindows)();
};
void PrintTo(const TProgram &program, std::ostream *out) { *out << program.Name; }

const TProgram Programs[] = {
    {"Pegwyn",
     [] {
         static TSeededCodeGenerator codes([] { return 1u; });
         CreatePegwynWindows(codes);
     }},
    {"Setup", [] { installer::CreateInstallerWindows(); }},
    {"Kestrova", [] { CreateFrontEndWindows(); }},
    {"Viewer", [] { CreateViewerWindows(""); }},
    {"KVshar", [] { CreateArchiveWindows(); }},
};

// The room inside a control's parent, where the control's coordinates start.
int InnerWidth(const TControl &control) {
    const TControl *parent = control.Parent();
    if (const auto *form = dynamic_cast<const TForm *>(parent)) return form->ClientWidth;
    return parent ? parent->Width : 0;
}

// A caption inside its box; one that takes the size of its text, and was given no box in
// the design, inside its parent.
void ExpectCaptionFits(const TControl &control, const std::string &caption, bool sizedToText,
                       int margin, const std::string &where) {
    const TSize text = MeasureText(control.EffectiveFont(), caption);
    if (sizedToText && control.Width == 0) {
        EXPECT_LE(control.Left + text.Width, InnerWidth(control))
            << where << " \"" << caption << '"';
        return;
    }
    EXPECT_LE(text.Width, control.Width - margin) << where << " \"" << caption << '"';
    EXPECT_LE(text.Height, control.Height) << where << " \"" << caption << '"';
}

// A wrapping label's lines lie within its width, and within its height unless it takes the
// height of its lines.
void ExpectLabelFits(const TLabel &label, const std::string &where) {
    if (!label.WordWrap) {
        ExpectCaptionFits(label, label.Caption, label.AutoSize, 0, where);
        return;
    }
    for (const std::string &line : label.ShownLines())
        EXPECT_LE(MeasureText(label.EffectiveFont(), line).Width, label.Width) << where << line;
    if (!label.AutoSize) {
        EXPECT_LE(label.ShownHeight(), label.Height) << where << label.Caption;
    }
    EXPECT_LE(label.Left + label.Width, InnerWidth(label)) << where << label.Caption;
}

// The shown lines lie within the memo's height.
void ExpectMemoFits(const TMemo &memo, const std::string &where) {
    if (memo.Lines.empty()) return;
    EXPECT_LE(memo.LineCount() * memo.LinePitch(), memo.Height - 2 * memo.FrameWidth())
        << where << " memo \"" << memo.Lines[0] << '"';
}

void ExpectTextsFit(const TControl &parent, const std::string &where) {
    for (const TControl *child : parent.Children()) {
        if (const auto *label = dynamic_cast<const TLabel *>(child)) ExpectLabelFits(*label, where);
        if (const auto *button = dynamic_cast<const TButton *>(child))
            ExpectCaptionFits(*button, button->Caption, false, 4, where);
        if (const auto *panel = dynamic_cast<const TPanel *>(child))
            if (!panel->Caption.empty()) ExpectCaptionFits(*panel, panel->Caption, false, 2, where);
        if (const auto *memo = dynamic_cast<const TMemo *>(child)) ExpectMemoFits(*memo, where);
        ExpectTextsFit(*child, where);
    }
}

class DesignedTexts : public ::testing::TestWithParam<TProgram> {
  protected:
    DesignedTexts() {
        Application.Reset();
        Application.SetDisplay(&display_);
        GetParam().CreateWindows();
    }
    ~DesignedTexts() override { Application.Reset(); }

    TMeasuringDisplay display_;
};

TEST_P(DesignedTexts, FitTheirBoxes) {
    for (const auto &form : Application.Forms())
        ExpectTextsFit(*form, GetParam().Name + std::string(" \"") + form->Caption + '"');
    EXPECT_TRUE(display_.ErrorBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(EachProgram, DesignedTexts, ::testing::ValuesIn(Programs),
                         [](const auto &info) { return std::string(info.param.Name); });

// The installer's memos were written line by line for their width: each line shows whole,
// none wraps.
TEST(DesignedLines, EachShowOnOneLine) {
    Application.Reset();
    TMeasuringDisplay display;
    Application.SetDisplay(&display);
    installer::CreateInstallerWindows();
    for (const TMemo *memo : {&installer::shstart->Memo1, &installer::shend->Memo1}) {
        const std::vector<TWrappedLine> shown = memo->ShownLines();
        ASSERT_EQ(shown.size(), memo->Lines.size()) << memo->Lines[0];
        for (size_t line = 0; line < shown.size(); ++line)
            EXPECT_EQ(shown[line].Text, memo->Lines[line]);
    }
    Application.Reset();
}

// A tab reaches the next stop, eight average characters from the line's left, and a second
// tab the stop after; layout and drawing share this width.
TEST(LineWidths, ExpandTabsToTheNextStop) {
    SelectFont(MakeFont("MS Sans Serif", 11));
    const int stop = LineWidth("\t");
    EXPECT_GT(stop, 0);
    EXPECT_EQ(LineWidth("a\t"), stop);
    EXPECT_EQ(LineWidth("\t\t"), 2 * stop);
    EXPECT_EQ(LineWidth("a\tb"), stop + LineWidth("b"));
    EXPECT_EQ(MeasureText(MakeFont("MS Sans Serif", 11), "a\tb").Width, stop + LineWidth("b"));
}

} // namespace
