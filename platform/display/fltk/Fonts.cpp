#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>

namespace {

struct TFaceSubstitute {
    const char *Requested;
    const char *Installed;
    bool Bold;
    // Pixels added to the designed height.
    int SizeChange;
};

// Liberation fonts have the metrics of the outline faces the windows were laid out with,
// but drawn here with each glyph's advance and the line height rounded up, Arial's headings
// come out a few pixels wider and one taller than their boxes: a pixel smaller, they fit.
// The old system font was a bold sans. MS Sans Serif was a narrow bitmap face: Liberation
// Sans at its height runs a fifth wider, and one pixel smaller it fits the boxes designed
// for it.
constexpr TFaceSubstitute FaceSubstitutes[] = {
    {"times new roman", "Liberation Serif", false, 0}, {"arial", "Liberation Sans", false, -1},
    {"ms sans serif", "Liberation Sans", false, -1},   {"system", "Liberation Sans", true, 0},
    {"courier new", "Liberation Mono", false, 0},
};

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

const TFaceSubstitute &SubstituteFor(const std::string &name) {
    const std::string wanted = Lowered(name);
    for (const TFaceSubstitute &face : FaceSubstitutes)
        if (wanted == face.Requested) return face;
    return FaceSubstitutes[1];
}

int Rounded(double width) { return static_cast<int>(std::lround(width)); }

int RunWidth(std::string_view run) {
    return run.empty() ? 0 : Rounded(fl_width(run.data(), int(run.size())));
}

// The distance between tab stops in the current font: eight average characters, the
// average taken over the letters of the alphabet as the target system takes it.
int TabInterval() {
    static std::map<std::pair<Fl_Font, Fl_Fontsize>, int> known;
    const auto key = std::make_pair(fl_font(), fl_size());
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    const int letters = RunWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int average = std::max((letters / 26 + 1) / 2, 1);
    return known.emplace(key, 8 * average).first->second;
}

// Calls `run(start, text, left)` for each run of the line between tabs, with the run's
// left edge from the line's left; returns the line's width.
template <class TRunVisitor> int VisitRuns(std::string_view line, TRunVisitor &&run) {
    int left = 0;
    for (size_t start = 0;;) {
        const size_t tab = std::min(line.find('\t', start), line.size());
        const std::string_view text = line.substr(start, tab - start);
        run(start, text, left);
        left += RunWidth(text);
        if (tab == line.size()) return left;
        const int interval = TabInterval();
        left = (left / interval + 1) * interval;
        start = tab + 1;
    }
}

} // namespace

// FLTK keeps a pointer to each face name, so the names live as long as the program; the
// first character of a name is FLTK's style code: ' ' plain, 'B' bold.
Fl_Font ScreenFace(const TFont &font) {
    static std::map<std::string, Fl_Font> opened;
    static std::deque<std::string> names;
    const TFaceSubstitute &face = SubstituteFor(font.Name);
    const std::string name = std::string(font.Bold || face.Bold ? "B" : " ") + face.Installed;
    auto known = opened.find(name);
    if (known != opened.end()) return known->second;
    fl_open_display();
    const Fl_Font index = Fl_Font(FL_FREE_FONT + opened.size());
    names.push_back(name);
    Fl::set_font(index, names.back().c_str());
    opened.emplace(name, index);
    return index;
}

int ScreenSize(const TFont &font) {
    return std::max(font.PixelHeight() + SubstituteFor(font.Name).SizeChange, 1);
}

void SelectFont(const TFont &font) { fl_font(ScreenFace(font), ScreenSize(font)); }

int LineWidth(std::string_view line) {
    return VisitRuns(line, [](size_t, std::string_view, int) {});
}

void DrawLinePart(std::string_view line, size_t from, size_t to, int left, int baseline) {
    VisitRuns(line, [&](size_t start, std::string_view text, int runLeft) {
        const size_t first = std::clamp(from, start, start + text.size()) - start;
        const size_t last = std::clamp(to, start, start + text.size()) - start;
        if (first >= last) return;
        const int offset = RunWidth(text.substr(0, first));
        fl_draw(text.data() + first, int(last - first), left + runLeft + offset, baseline);
    });
}

TSize MeasureText(const TFont &font, const std::string &text) {
    SelectFont(font);
    const std::vector<std::string> lines = TextLines(text);
    TSize size{0, int(lines.size()) * fl_height()};
    for (const std::string &line : lines)
        size.Width = std::max(size.Width, LineWidth(line));
    return size;
}

void DrawTextLines(const TFont &font, const std::string &text, int x, int y, int width,
                   THorizontalPlace place) {
    SelectFont(font);
    fl_color(ToScreenColor(font.Color));
    const int lineHeight = fl_height();
    int baseline = y + lineHeight - fl_descent();
    for (const std::string &line : TextLines(text)) {
        const int lineWidth = LineWidth(line);
        int left = x;
        if (place == THorizontalPlace::Centre) left = x + (width - lineWidth) / 2;
        if (place == THorizontalPlace::Right) left = x + width - lineWidth;
        DrawLine(line, left, baseline);
        if (font.Underline && lineWidth > 0) fl_xyline(left, baseline + 1, left + lineWidth - 1);
        baseline += lineHeight;
    }
}
