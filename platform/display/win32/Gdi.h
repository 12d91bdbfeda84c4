#pragma once
// Drawing with GDI for the controls that the forms paint themselves: colours, bevels,
// pictures and text, every call on a device context in the control's own coordinates.
#include "platform/display/shared/TextPlacement.h"
#include "platform/display/win32/Win32.h"
#include "platform/forms/Display.h"
#include "platform/forms/Font.h"
#include "platform/graphics/Bitmap.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

void FillBox(HDC dc, int x, int y, int width, int height, TColor colour);
// A one-pixel frame: the top and left edges in one colour, the bottom and right in another.
void DrawBevel(HDC dc, int x, int y, int width, int height, TColor topLeft, TColor bottomRight);
// Draws the picture unscaled with its top-left at (x, y), cut to width x height. Pixels
// of the transparent colour, when there is one, show `behind` instead.
void DrawPicture(HDC dc, const TBitmap &picture, int x, int y, int width, int height,
                 std::optional<TColor> transparent = std::nullopt, TColor behind = clBtnFace);
bool SamePicture(const TBitmap &a, const TBitmap &b);

// The system's font for a forms font, made once and kept for the program's life.
HFONT FontHandle(const TFont &font);
// Measures in the font selected into the device context.
class TGdiMetrics final : public TTextMetrics {
  public:
    explicit TGdiMetrics(HDC dc) : dc_(dc) {}
    int RunWidth(std::string_view run) const override;
    int LineHeight() const override;

  private:
    HDC dc_;
};

// The room the text takes in the font: its widest line by the lines times the line height.
// Layout and drawing both measure through here.
TSize MeasureText(const TFont &font, const std::string &text);

// Draws the characters from `from` to `to` of one line in the selected font and colour, each
// where it stands when the whole line is drawn with its top-left at (left, top): tabs leave
// blank room.
void DrawLinePart(HDC dc, std::string_view line, size_t from, size_t to, int left, int top);
inline void DrawLine(HDC dc, std::string_view line, int left, int top) {
    DrawLinePart(dc, line, 0, line.size(), left, top);
}

// Draws the lines from the top of the box, each placed across the box's width, in the
// font's colour, with no background.
void DrawTextLines(HDC dc, const TFont &font, const std::string &text, int x, int y, int width,
                   THorizontalPlace place);

// A device context that draws into a picture of the window's size and copies it to the
// window at once when it ends, so that a control never flickers while it is drawn.
class TBufferedPaint {
  public:
    explicit TBufferedPaint(HWND window);
    ~TBufferedPaint();
    TBufferedPaint(const TBufferedPaint &) = delete;
    TBufferedPaint &operator=(const TBufferedPaint &) = delete;
    HDC Dc() const { return memory_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The part of the window that needs drawing.
    const RECT &Dirty() const { return paint_.rcPaint; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC screen_;
    HDC memory_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    int width_, height_;
};
