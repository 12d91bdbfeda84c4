// Texts far wider than a line, measured as the screen display measures them: the font library
// counts a run's pixels in 16 bits, yet a run of the memo's whole capacity measures as the sum
// of its characters and wraps into lines that each fit.

// GoogleTest comes before the X headers, whose macro None would break its names.
#include <gtest/gtest.h>

#include "platform/display/fltk/Fonts.h"
#include "platform/forms/Application.h"
#include "platform/forms/HeadlessDisplay.h"
#include "platform/forms/Memo.h"
#include <FL/fl_draw.H>
#include <cmath>
#include <string>

namespace {

class TMeasuringDisplay : public THeadlessDisplay {
  public:
    TSize TextExtent(const TFont &font, const std::string &text) override {
        return MeasureText(font, text);
    }
};

const TFont HelpFont = MakeFont("Times New Roman", 16);

int Width(const std::string &text) { return MeasureText(HelpFont, text).Width; }

TEST(LongText, ARunWiderThanSixteenBitsMeasuresAsTheSumOfItsCharacters) {
    const int letter = Width("y");
    ASSERT_GT(letter, 0);
    for (int count : {4000, 5000, 32767})
        EXPECT_EQ(Width(std::string(size_t(count), 'y')), count * letter) << count;
}

// Measured in pieces, a run within the library's range measures as the library measures it
// whole, mixed letters, spaces and accented characters included.
TEST(LongText, PiecesAddUpToTheWholeRun) {
    std::string text;
    while (text.size() < 1500)
        text += "Pegwyn has hidden a code, caf\xc3\xa9 \xc3\xa0 la carte; WAVY lines. ";
    SelectFont(HelpFont);
    EXPECT_EQ(Width(text), int(std::lround(fl_width(text.data(), int(text.size())))));
}

// The help reader's text piece, 609 pixels wide with no border: 605 inside its margins.
TEST(LongText, AMemoShowsARunOfItsWholeCapacityInLinesThatFit) {
    Application.Reset();
    TMeasuringDisplay display;
    Application.SetDisplay(&display);
    TMemo memo{nullptr};
    memo.SetBounds(0, 0, 609, 100);
    memo.Font = HelpFont;
    memo.Border = false;
    memo.Lines = {std::string(TMemo::Capacity, 'y')};
    const int perLine = memo.TextWidth() / Width("y");
    EXPECT_EQ(memo.LineCount(), (TMemo::Capacity + perLine - 1) / perLine);
    size_t shown = 0;
    for (const TWrappedLine &line : memo.ShownLines()) {
        EXPECT_LE(Width(line.Text), memo.TextWidth()) << line.Start;
        shown += line.Text.size();
    }
    EXPECT_EQ(shown, size_t(TMemo::Capacity));
    Application.Reset();
}

} // namespace
