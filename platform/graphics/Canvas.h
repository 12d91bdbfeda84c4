#pragma once
// Drawing on a bitmap's pixels, the way the programs draw: a brush colour, filled
// rectangles, opaque copies of other pictures and a fill bounded by a colour.
#include "platform/graphics/Color.h"

class TBitmap;

struct TRect {
    int Left, Top, Right, Bottom; // right and bottom excluded
};

struct TBrush {
    TColor Color = clWhite;
};

enum class TFillStyle { fsBorder, fsSurface };

class TCanvas {
  public:
    explicit TCanvas(TBitmap &target) : target_(target) {}
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TBrush Brush;

    // Fills the part of the rectangle that lies on the picture with the brush colour.
    void FillRect(const TRect &rect);
    // Copies every pixel of the picture, at its own size, with its top-left at (x, y).
    void Draw(int x, int y, const TBitmap &picture);
    // fsBorder: paints with the brush every pixel connected to (x, y) that is not `colour`.
    // fsSurface: paints every connected pixel that is `colour`.
    void FloodFill(int x, int y, TColor colour, TFillStyle style);

  private:
    TBitmap &target_;
};
