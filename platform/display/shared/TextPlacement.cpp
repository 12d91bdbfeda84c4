/*
 * Places text using only widths and a line height from the metrics. LineRuns splits a line at its
 * tabs and fixes each run's left edge; line widths, partial runs, measured sizes and placed lines
 * all build on it, so they agree on where tabs lead.
 */
#include "platform/display/shared/TextPlacement.h"
#include <algorithm>

int TabInterval(const TTextMetrics &metrics) {
    const int letters = metrics.RunWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Rounds half up: 52 letters 364 wide give 364 / 26 = 14, then 15 / 2 = 7, an interval of 56.
    // The minimum of 1 keeps LineRuns from dividing by zero.
    const int average = std::max((letters / 26 + 1) / 2, 1);
    return 8 * average;
}

// The interval is measured only for a line that holds a tab.
std::vector<TTextRun> LineRuns(std::string_view line, const TTextMetrics &metrics) {
    std::vector<TTextRun> runs;
    int left = 0, interval = 0;
    for (size_t start = 0;;) {
        const size_t tab = std::min(line.find('\t', start), line.size());
        // Added even when empty, so the result has at least one run and LineWidth may call back()
        // on it. The text is a view into the line, which must outlive the runs.
        runs.push_back({start, line.substr(start, tab - start), left});
        if (tab == line.size()) return runs;
        if (!interval) interval = TabInterval(metrics);
        // Text that ends exactly on a stop moves on to the next one: with an interval of 56, a
        // width of 56 leads to 112.
        left = ((left + metrics.RunWidth(runs.back().Text)) / interval + 1) * interval;
        start = tab + 1;
    }
}

int LineWidth(std::string_view line, const TTextMetrics &metrics) {
    const TTextRun last = LineRuns(line, metrics).back();
    return last.Left + metrics.RunWidth(last.Text);
}

std::vector<TTextRun> LinePartRuns(std::string_view line, size_t from, size_t to,
                                   const TTextMetrics &metrics) {
    std::vector<TTextRun> part;
    for (const TTextRun &run : LineRuns(line, metrics)) {
        // A range outside the run clamps to an empty one and is skipped. In "ab\tcde" the second
        // run starts at 3, so 4 to 10 becomes 1 to 3, the text "de".
        const size_t first = std::clamp(from, run.Start, run.Start + run.Text.size()) - run.Start;
        const size_t last = std::clamp(to, run.Start, run.Start + run.Text.size()) - run.Start;
        if (first >= last) continue;
        const int offset = metrics.RunWidth(run.Text.substr(0, first));
        part.push_back(
            {run.Start + first, run.Text.substr(first, last - first), run.Left + offset});
    }
    return part;
}

TSize MeasureLines(const std::string &text, const TTextMetrics &metrics) {
    const std::vector<std::string> lines = TextLines(text);
    TSize size{0, int(lines.size()) * metrics.LineHeight()};
    for (const std::string &line : lines)
        size.Width = std::max(size.Width, LineWidth(line, metrics));
    return size;
}

THorizontalPlace PlaceOf(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taCenter:
        return THorizontalPlace::Centre;
    case TAlignment::taRightJustify:
        return THorizontalPlace::Right;
    default:
        return THorizontalPlace::Left;
    }
}

std::vector<TPlacedLine> PlaceLines(const std::string &text, int x, int y, int width,
                                    THorizontalPlace place, const TTextMetrics &metrics) {
    std::vector<TPlacedLine> placed;
    int top = y;
    for (std::string &line : TextLines(text)) {
        // Measured before the line is moved into the result. A line wider than the box gets a left
        // edge before x when centred or right-aligned: 130 in 100, centred, starts at x - 15.
        const int lineWidth = LineWidth(line, metrics);
        int left = x;
        if (place == THorizontalPlace::Centre) left = x + (width - lineWidth) / 2;
        if (place == THorizontalPlace::Right) left = x + width - lineWidth;
        placed.push_back({std::move(line), left, top, lineWidth});
        top += metrics.LineHeight();
    }
    return placed;
}

std::string ShownText(const TLabel &label) {
    if (!label.WordWrap) return label.Caption;
    const std::vector<std::string> lines = label.ShownLines();
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}
