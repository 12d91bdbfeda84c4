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

// The font library measures a run in 16-bit pixels, so a run wider than 32,767 pixels (5,000
// letters of a 16-pixel face) comes back wrong. A run is measured in pieces short enough for
// any face the programs draw, each ending before a character's first byte; a run's width is
// the sum of its characters' advances, so the pieces add up to the whole.
constexpr size_t MeasuredPiece = 256;

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

size_t PieceEnd(std::string_view run, size_t from) {
    size_t end = std::min(from + MeasuredPiece, run.size());
    while (end > from + 1 && end < run.size() && !StartsCharacter(run[end]))
        --end;
    return end;
}

// Measures in the current font.
class TFltkMetrics final : public TTextMetrics {
  public:
    int RunWidth(std::string_view run) const override {
        int width = 0;
        for (size_t from = 0; from < run.size();) {
            const size_t end = PieceEnd(run, from);
            width += Rounded(fl_width(run.data() + from, int(end - from)));
            from = end;
        }
        return width;
    }
    int LineHeight() const override { return fl_height(); }
};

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

int LineWidth(std::string_view line) { return ::LineWidth(line, TFltkMetrics()); }

void DrawLinePart(std::string_view line, size_t from, size_t to, int left, int baseline) {
    for (const TTextRun &run : LinePartRuns(line, from, to, TFltkMetrics()))
        fl_draw(run.Text.data(), int(run.Text.size()), left + run.Left, baseline);
}

TSize MeasureText(const TFont &font, const std::string &text) {
    SelectFont(font);
    return MeasureLines(text, TFltkMetrics());
}

void DrawTextLines(const TFont &font, const std::string &text, int x, int y, int width,
                   THorizontalPlace place) {
    SelectFont(font);
    fl_color(ToScreenColor(font.Color));
    const int ascent = fl_height() - fl_descent();
    for (const TPlacedLine &line : PlaceLines(text, x, y, width, place, TFltkMetrics())) {
        const int baseline = line.Top + ascent;
        DrawLine(line.Text, line.Left, baseline);
        if (font.Underline && line.Width > 0)
            fl_xyline(line.Left, baseline + 1, line.Left + line.Width - 1);
    }
}
