#include "platform/display/Fonts.h"
#include "platform/display/Paint.h"
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

namespace {

struct TFaceSubstitute {
    const char *Requested;
    const char *Installed;
    bool Bold;
};

// Liberation fonts have the metrics of the faces the windows were laid out with; the
// old system font was a bold sans.
constexpr TFaceSubstitute FaceSubstitutes[] = {
    {"times new roman", "Liberation Serif", false}, {"arial", "Liberation Sans", false},
    {"ms sans serif", "Liberation Sans", false},    {"system", "Liberation Sans", true},
    {"courier new", "Liberation Mono", false},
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

} // namespace

// FLTK keeps a pointer to each face name, so the names live as long as the program; the
// first character of a name is FLTK's style code: ' ' plain, 'B' bold.
Fl_Font ScreenFont(const TFont &font) {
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

void SelectFont(const TFont &font) { fl_font(ScreenFont(font), font.PixelHeight()); }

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

TSize MeasureText(const TFont &font, const std::string &text) {
    SelectFont(font);
    const std::vector<std::string> lines = TextLines(text);
    TSize size{0, int(lines.size()) * fl_height()};
    for (const std::string &line : lines)
        size.Width = std::max(size.Width, int(fl_width(line.data(), int(line.size())) + 0.5));
    return size;
}

void DrawTextLines(const TFont &font, const std::string &text, int x, int y, int width,
                   THorizontalPlace place) {
    SelectFont(font);
    fl_color(ToScreenColor(font.Color));
    const int lineHeight = fl_height();
    int baseline = y + lineHeight - fl_descent();
    for (const std::string &line : TextLines(text)) {
        const int lineWidth = int(fl_width(line.data(), int(line.size())) + 0.5);
        int left = x;
        if (place == THorizontalPlace::Centre) left = x + (width - lineWidth) / 2;
        if (place == THorizontalPlace::Right) left = x + width - lineWidth;
        fl_draw(line.data(), int(line.size()), left, baseline);
        if (font.Underline && lineWidth > 0) fl_xyline(left, baseline + 1, left + lineWidth - 1);
        baseline += lineHeight;
    }
}
