// Fonts by their own names (Arial, Times New Roman, MS Sans Serif, System), made by the
// system's font mapper, and text measured with the same fonts that draw it.
#include "platform/display/win32/Gdi.h"
#include <algorithm>
#include <map>
#include <tuple>

namespace {

// What a font handle is made from: it draws in any colour.
using THandleKey = std::tuple<std::string, int, bool, bool>;

// One memory device context for measuring, so that text can be measured before any
// window exists.
HDC MeasuringDc() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

} // namespace

// A negative height asks for the character height, as the forms' fonts give it.
HFONT FontHandle(const TFont &font) {
    static std::map<THandleKey, HFONT> made;
    const THandleKey key{font.Name, font.Height, font.Bold, font.Underline};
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

int TGdiMetrics::RunWidth(std::string_view run) const {
    if (run.empty()) return 0;
    const std::wstring wide = Widen(std::string(run));
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.data(), int(wide.size()), &size);
    return size.cx;
}

int TGdiMetrics::LineHeight() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics.tmHeight;
}

TSize MeasureText(const TFont &font, const std::string &text) {
    const HDC dc = MeasuringDc();
    const HGDIOBJ previous = SelectObject(dc, FontHandle(font));
    const TSize size = MeasureLines(text, TGdiMetrics(dc));
    SelectObject(dc, previous);
    return size;
}

void DrawLinePart(HDC dc, std::string_view line, size_t from, size_t to, int left, int top) {
    for (const TTextRun &run : LinePartRuns(line, from, to, TGdiMetrics(dc))) {
        const std::wstring wide = Widen(std::string(run.Text));
        TextOutW(dc, left + run.Left, top, wide.data(), int(wide.size()));
    }
}

void DrawTextLines(HDC dc, const TFont &font, const std::string &text, int x, int y, int width,
                   THorizontalPlace place) {
    const HGDIOBJ previous = SelectObject(dc, FontHandle(font));
    SetTextColor(dc, ToColorRef(font.Color));
    SetBkMode(dc, TRANSPARENT);
    for (const TPlacedLine &line : PlaceLines(text, x, y, width, place, TGdiMetrics(dc)))
        DrawLine(dc, line.Text, line.Left, line.Top);
    SelectObject(dc, previous);
}
