// Fonts by their own names (Arial, Times New Roman, MS Sans Serif, System), made by the
// system's font mapper, and text measured with the same fonts that draw it.
#include "platform/display/win32/Gdi.h"
#include <algorithm>
#include <map>
#include <tuple>

namespace {

using TFontKey = std::tuple<std::string, int, bool, bool>;

// One memory device context for measuring, so that text can be measured before any
// window exists.
HDC MeasuringDc() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

} // namespace

// A negative height asks for the character height, as the forms' fonts give it.
HFONT FontHandle(const TFont &font) {
    static std::map<TFontKey, HFONT> made;
    const TFontKey key{font.Name, font.Height, font.Bold, font.Underline};
    auto known = made.find(key);
    if (known != made.end()) return known->second;
    const std::wstring name = Widen(font.Name);
    const HFONT handle = CreateFontW(
        -font.PixelHeight(), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
        font.Underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name.c_str());
    made.emplace(key, handle);
    return handle;
}

int LineWidth(HDC dc, const std::string &line) {
    if (line.empty()) return 0;
    const std::wstring wide = Widen(line);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.data(), int(wide.size()), &size);
    return size.cx;
}

int LineHeight(const TFont &font) {
    const HDC dc = MeasuringDc();
    const HGDIOBJ previous = SelectObject(dc, FontHandle(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    return metrics.tmHeight;
}

TSize MeasureText(const TFont &font, const std::string &text) {
    const std::vector<std::string> lines = TextLines(text);
    TSize size{0, int(lines.size()) * LineHeight(font)};
    const HDC dc = MeasuringDc();
    const HGDIOBJ previous = SelectObject(dc, FontHandle(font));
    for (const std::string &line : lines)
        size.Width = std::max(size.Width, LineWidth(dc, line));
    SelectObject(dc, previous);
    return size;
}

void DrawTextLines(HDC dc, const TFont &font, const std::string &text, int x, int y, int width,
                   THorizontalPlace place) {
    const HGDIOBJ previous = SelectObject(dc, FontHandle(font));
    SetTextColor(dc, ToColorRef(font.Color));
    SetBkMode(dc, TRANSPARENT);
    const int lineHeight = LineHeight(font);
    int top = y;
    for (const std::string &line : TextLines(text)) {
        const int lineWidth = LineWidth(dc, line);
        int left = x;
        if (place == THorizontalPlace::Centre) left = x + (width - lineWidth) / 2;
        if (place == THorizontalPlace::Right) left = x + width - lineWidth;
        const std::wstring wide = Widen(line);
        TextOutW(dc, left, top, wide.data(), int(wide.size()));
        top += lineHeight;
    }
    SelectObject(dc, previous);
}
