#pragma once
// Word wrapping of a multi-line text at a width. Layout and drawing both take their lines
// from here with the same measurement, so a counted line is a line on screen.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The width in pixels that a run of text takes on one line, in the font being laid out.
using TMeasureText = std::function<int(std::string_view)>;

// The lines of a text: a CR LF pair, a lone CR and a lone LF each end one.
std::vector<std::string> TextLines(const std::string &text);

// One shown line: where it starts in the text (lines joined by CR LF, as a memo holds
// them) and what it shows. A line broken at a space keeps the spaces that end it; they
// hang past the right edge and take no room.
struct TWrappedLine {
    int Start = 0;
    std::string Text;
    int Length() const { return int(Text.size()); }
};

// Lays the lines out at `width` pixels greedily, as the system's edit control does: each shown
// line takes every word that fits and breaks after the run of spaces before the first that
// does not, and a word wider than the whole width breaks between characters. Each line shows
// at least one character, so every text ends however narrow the width.
// An empty line shows as one empty line; no lines give no shown lines.
std::vector<TWrappedLine> WrapLines(const std::vector<std::string> &lines, int width,
                                    const TMeasureText &measure);

// The text's own lines wrapped at `width` as WrapLines wraps them, each without the spaces
// that end it: the lines of a box that only shows its text, where they take no room.
std::vector<std::string> WrapText(const std::string &text, int width, const TMeasureText &measure);

// The length of the lines as one text, each break counted as CR LF.
int JoinedLength(const std::vector<std::string> &lines);

// The place in the text nearest to the point (x, y), measured from the top-left of the
// first line with `pitch` pixels from one line to the next: the character edge closest
// to x on the line under y. A point above the lines gives the first line, below them
// the end of the last.
int TextPositionAt(const std::vector<TWrappedLine> &shown, int x, int y, int pitch,
                   const TMeasureText &measure);

// Where on a shown line a place in the text falls: the pixel offset from the line's left,
// with the place clamped to the line.
int OffsetOnLine(const TWrappedLine &line, int position, const TMeasureText &measure);
