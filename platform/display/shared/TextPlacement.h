#pragma once
// What both sides of the display lay text out by, before any toolkit measures or draws it:
// where each line and each run of a line between tabs stands, over a small interface to the
// side's measurement of the font being drawn.
#include "platform/forms/Controls.h"
#include "platform/forms/Display.h"
#include "platform/forms/TextLayout.h"
#include <string>
#include <string_view>
#include <vector>

// How a side measures text in the font it has chosen.
class TTextMetrics {
  public:
    // The width of a run of text without tabs.
    virtual int RunWidth(std::string_view run) const = 0;
    // From one line's top to the next one's.
    virtual int LineHeight() const = 0;

  protected:
    ~TTextMetrics() = default;
};

// The distance between tab stops: eight average characters, the average taken over the
// letters of the alphabet as the target system takes it.
int TabInterval(const TTextMetrics &metrics);

// One run of a line between tabs: where it starts in the line, its text, and its left edge
// from the line's left, a tab moving it on to the next tab stop.
struct TTextRun {
    size_t Start = 0;
    std::string_view Text;
    int Left = 0;
};
std::vector<TTextRun> LineRuns(std::string_view line, const TTextMetrics &metrics);
// The width of one line, with its tabs expanded to the next stop.
int LineWidth(std::string_view line, const TTextMetrics &metrics);
// The characters from `from` to `to` of the line as runs, each where it stands when the
// whole line is drawn: tabs leave blank room.
std::vector<TTextRun> LinePartRuns(std::string_view line, size_t from, size_t to,
                                   const TTextMetrics &metrics);

// The room the text takes: its widest line by the number of lines times the line height.
TSize MeasureLines(const std::string &text, const TTextMetrics &metrics);

// Where a line stands across its box.
enum class THorizontalPlace { Left, Centre, Right };
THorizontalPlace PlaceOf(TAlignment alignment);

// A line of a text drawn in a box: its text, its top-left, and its width.
struct TPlacedLine {
    std::string Text;
    int Left = 0, Top = 0, Width = 0;
};
// The text's lines from the top of the box at (x, y), one below the other, each placed across
// the box's width.
std::vector<TPlacedLine> PlaceLines(const std::string &text, int x, int y, int width,
                                    THorizontalPlace place, const TTextMetrics &metrics);

// A label's text as it shows, its wrapped lines one below the other.
std::string ShownText(const TLabel &label);
