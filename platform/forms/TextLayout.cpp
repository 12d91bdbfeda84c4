#include "platform/forms/TextLayout.h"
#include <algorithm>
#include <vector>

namespace {

constexpr int LineBreakLength = 2; // CR LF

// The part of a run that takes room: without the spaces that end it.
std::string_view WithoutTrailingSpaces(std::string_view run) {
    const size_t last = run.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : run.substr(0, last + 1);
}

// The end of the word that starts the run at `from`, with the spaces after it: the next
// place a line may break. Spaces at the start belong to the word they stand before.
size_t NextBreak(std::string_view line, size_t from) {
    size_t at = line.find_first_not_of(' ', from);
    if (at == std::string_view::npos) return line.size();
    at = line.find(' ', at);
    if (at == std::string_view::npos) return line.size();
    at = line.find_first_not_of(' ', at);
    return at == std::string_view::npos ? line.size() : at;
}

// The longest run from `from` that fits when broken between characters; at least one
// character, so that a single character wider than the line still moves on. The run tried
// doubles until it no longer fits and is then halved, so that no run measured is more than
// twice as long as the one that fits, however long the line: an unbroken run of the memo's
// whole capacity is broken with a few short measures for each shown line.
size_t BreakBetweenCharacters(std::string_view line, size_t from, int width,
                              const TMeasureText &measure) {
    const size_t rest = line.size() - from;
    const auto fits = [&](size_t length) { return measure(line.substr(from, length)) <= width; };
    size_t fitting = 1, failing = 2; // lengths: `fitting` fits, or is the one character
    while (failing < rest && fits(failing)) {
        fitting = failing;
        failing *= 2;
    }
    if (failing >= rest) {
        if (fits(rest)) return line.size();
        failing = rest;
    }
    while (failing - fitting > 1) {
        const size_t middle = fitting + (failing - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            failing = middle;
    }
    return from + fitting;
}

// Whether the run fits the width. A long run is measured in its beginning first, twice as
// long each time, so that a word far wider than the line (an unbroken run of thousands of
// characters) is found too wide after a few short measures, not by measuring all of it.
bool FitsWithin(std::string_view run, int width, const TMeasureText &measure) {
    constexpr size_t FirstTried = 256;
    for (size_t length = FirstTried; length < run.size(); length *= 2)
        if (measure(run.substr(0, length)) > width) return false;
    return measure(run) <= width;
}

// The places a line may break, found as far as they are asked for and kept for the shown
// lines after, so that a long word is looked through once, not once for every shown line
// that it breaks into.
class TBreaks {
  public:
    explicit TBreaks(std::string_view line) : line_(line) {}
    // A shown line starts at `from`: the breaks counted from 0 are those after its first word.
    // A line broken between characters may start in the spaces after a word, which then
    // belong to the next word.
    void StartAt(size_t from) {
        const size_t word = std::min(line_.find_first_not_of(' ', from), line_.size());
        while (first_ < found_.size() && found_[first_] <= word)
            ++first_;
        from_ = from;
    }
    // False when the line has fewer.
    bool Has(size_t index) {
        while (found_.size() <= first_ + index && Last() < line_.size())
            found_.push_back(NextBreak(line_, Last()));
        return first_ + index < found_.size();
    }
    size_t operator[](size_t index) const { return found_[first_ + index]; }

  private:
    size_t Last() const { return found_.size() > first_ ? found_.back() : from_; }
    std::string_view line_;
    size_t from_ = 0, first_ = 0;
    std::vector<size_t> found_;
};

// Where the shown line that starts at `from` ends: after the last word that fits whole. A run
// is never narrower than a run it begins, so the first break that does not fit is found by
// doubling the number of words tried and then halving, with a few measures instead of one for
// every word of the line.
size_t EndOfShownLine(std::string_view line, size_t from, int width, const TMeasureText &measure,
                      TBreaks &breaks) {
    breaks.StartAt(from);
    const auto fits = [&](size_t index) {
        return FitsWithin(WithoutTrailingSpaces(line.substr(from, breaks[index] - from)), width,
                          measure);
    };
    size_t fitting = 0, failing = 1; // counts of breaks: all up to `fitting` fit
    while (breaks.Has(failing - 1) && fits(failing - 1)) {
        fitting = failing;
        failing *= 2;
    }
    if (!breaks.Has(failing - 1)) {
        failing = fitting + 1;
        while (breaks.Has(failing - 1))
            ++failing;
    }
    while (failing - fitting > 1) {
        const size_t middle = fitting + (failing - fitting) / 2;
        if (fits(middle - 1))
            fitting = middle;
        else
            failing = middle;
    }
    return fitting == 0 ? BreakBetweenCharacters(line, from, width, measure) : breaks[fitting - 1];
}

void WrapOneLine(std::string_view line, int start, int width, const TMeasureText &measure,
                 std::vector<TWrappedLine> &shown) {
    if (line.empty()) {
        shown.push_back({start, {}});
        return;
    }
    TBreaks breaks(line);
    for (size_t from = 0; from < line.size();) {
        const size_t end = EndOfShownLine(line, from, width, measure, breaks);
        shown.push_back({start + int(from), std::string(line.substr(from, end - from))});
        from = end;
    }
}

} // namespace

std::vector<TWrappedLine> WrapLines(const std::vector<std::string> &lines, int width,
                                    const TMeasureText &measure) {
    std::vector<TWrappedLine> shown;
    int start = 0;
    for (const std::string &line : lines) {
        WrapOneLine(line, start, width, measure, shown);
        start += int(line.size()) + LineBreakLength;
    }
    return shown;
}

int JoinedLength(const std::vector<std::string> &lines) {
    int length = 0;
    for (const std::string &line : lines)
        length += int(line.size()) + LineBreakLength;
    return lines.empty() ? 0 : length - LineBreakLength;
}

int TextPositionAt(const std::vector<TWrappedLine> &shown, int x, int y, int pitch,
                   const TMeasureText &measure) {
    if (shown.empty()) return 0;
    const size_t index = size_t(std::max(y, 0) / std::max(pitch, 1));
    if (index >= shown.size()) return shown.back().Start + shown.back().Length();
    const TWrappedLine &line = shown[index];
    const std::string_view text = WithoutTrailingSpaces(line.Text);
    int previousEdge = 0;
    for (size_t count = 1; count <= text.size(); ++count) {
        const int edge = measure(text.substr(0, count));
        if (x < (previousEdge + edge + 1) / 2) return line.Start + int(count) - 1;
        previousEdge = edge;
    }
    return line.Start + int(text.size());
}

int OffsetOnLine(const TWrappedLine &line, int position, const TMeasureText &measure) {
    const int within = std::clamp(position - line.Start, 0, line.Length());
    return measure(std::string_view(line.Text).substr(0, size_t(within)));
}

std::vector<std::string> TextLines(const std::string &text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

std::vector<std::string> WrapText(const std::string &text, int width, const TMeasureText &measure) {
    std::vector<std::string> shown;
    for (const TWrappedLine &line : WrapLines(TextLines(text), width, measure)) {
        const size_t end = line.Text.find_last_not_of(' ');
        shown.push_back(end == std::string::npos ? std::string() : line.Text.substr(0, end + 1));
    }
    return shown;
}
