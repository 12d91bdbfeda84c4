#include "platform/display/fltk/Paint.h"
#include <FL/fl_draw.H>
#include <algorithm>
#include <vector>

Fl_Color ToScreenColor(TColor colour) {
    return fl_rgb_color(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

void FillBox(int x, int y, int width, int height, TColor colour) {
    if (width <= 0 || height <= 0) return;
    fl_rectf(x, y, width, height, RedOf(colour), GreenOf(colour), BlueOf(colour));
}

void DrawBevel(int x, int y, int width, int height, TColor topLeft, TColor bottomRight) {
    if (width <= 0 || height <= 0) return;
    const int right = x + width - 1, bottom = y + height - 1;
    fl_color(ToScreenColor(topLeft));
    fl_xyline(x, y, right);
    fl_yxline(x, y, bottom);
    fl_color(ToScreenColor(bottomRight));
    fl_xyline(x, bottom, right);
    fl_yxline(right, y, bottom);
}

// Raised: white and black outside, the face's light edge and grey inside; held down: a
// black outline around a grey one, the way a pressed button sinks.
void DrawPushButtonFrame(int x, int y, int width, int height, bool pressed) {
    if (pressed) {
        DrawBevel(x, y, width, height, clBlack, clBlack);
        DrawBevel(x + 1, y + 1, width - 2, height - 2, clBtnShadow, clBtnShadow);
        return;
    }
    DrawBevel(x, y, width, height, clBtnHighlight, clBlack);
    DrawBevel(x + 1, y + 1, width - 2, height - 2, clBtnFace, clBtnShadow);
}

// The dots lie on a checkerboard anchored at the top-left corner, so the corners are dotted
// and the frame looks the same at every size.
void DrawFocusRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const int right = x + width - 1, bottom = y + height - 1;
    const auto dot = [x, y](int px, int py) {
        if ((px - x + py - y) % 2 == 0) fl_point(px, py);
    };
    fl_color(ToScreenColor(clBlack));
    for (int px = x; px <= right; ++px) {
        dot(px, y);
        dot(px, bottom);
    }
    for (int py = y; py <= bottom; ++py) {
        dot(x, py);
        dot(right, py);
    }
}

// Pixels handed to the screen at a time. The screen library converts each handing into a
// buffer of its own, and the X library into another that it keeps, each as large as the
// handing: a picture drawn in bands of rows keeps all three small, however large the picture.
constexpr int kBandPixels = 4096;

void DrawPicture(const TBitmap &picture, int x, int y, int width, int height,
                 std::optional<TColor> transparent, TColor behind) {
    const int shownWidth = std::min(width, picture.Width());
    const int shownHeight = std::min(height, picture.Height());
    if (shownWidth <= 0 || shownHeight <= 0) return;
    const int bandRows = std::max(1, kBandPixels / shownWidth);
    std::vector<uchar> rgb(size_t(shownWidth) * std::min(bandRows, shownHeight) * 3);
    for (int top = 0; top < shownHeight; top += bandRows) {
        const int rows = std::min(bandRows, shownHeight - top);
        uchar *out = rgb.data();
        for (int row = top; row < top + rows; ++row)
            for (int column = 0; column < shownWidth; ++column) {
                TColor pixel = picture.Pixel(column, row);
                if (transparent && pixel == *transparent) pixel = behind;
                *out++ = RedOf(pixel);
                *out++ = GreenOf(pixel);
                *out++ = BlueOf(pixel);
            }
        fl_draw_image(rgb.data(), x, y + top, shownWidth, rows, 3);
    }
}
