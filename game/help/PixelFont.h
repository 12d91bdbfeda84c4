#pragma once
// A 5 x 7 pixel font for the words drawn into the help pictures: capitals, the digits
// 0 to 6, a colon, a comma and a space.
#include "platform/graphics/Bitmap.h"
#include <functional>
#include <string>

constexpr int GlyphWidth = 5, GlyphHeight = 7;
// From one character's left edge to the next, in font pixels.
constexpr int GlyphAdvance = GlyphWidth + 1;

// Calls `paint` with the column and row, in font pixels from the text's top-left, of every
// set pixel of the text. Characters the font lacks are left blank.
void ForEachTextPixel(const std::string &text, const std::function<void(int, int)> &paint);

// Draws the text with each font pixel a square of `scale` pixels, its top-left at (x, y).
void DrawPixelText(TBitmap &picture, int x, int y, const std::string &text, TColor colour,
                   int scale = 1);
