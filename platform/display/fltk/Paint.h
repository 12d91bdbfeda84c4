#pragma once
// Drawing pieces shared by the control widgets: colours, bevels, button frames and
// pictures, all in window coordinates.
#include "platform/graphics/Bitmap.h"
#include <FL/Enumerations.H>
#include <optional>

Fl_Color ToScreenColor(TColor colour);
void FillBox(int x, int y, int width, int height, TColor colour);
// A one-pixel frame: the top and left edges in one colour, the bottom and right in another.
void DrawBevel(int x, int y, int width, int height, TColor topLeft, TColor bottomRight);
// The frame of a push button, raised, or sunk while it is held down.
void DrawPushButtonFrame(int x, int y, int width, int height, bool pressed);
// The dotted frame that marks the control with the keyboard focus: every other pixel, so
// it shows on any face.
void DrawFocusRect(int x, int y, int width, int height);
// Draws the picture unscaled with its top-left at (x, y), cut to width x height. Pixels
// of the transparent colour, when there is one, show `behind` instead.
void DrawPicture(const TBitmap &picture, int x, int y, int width, int height,
                 std::optional<TColor> transparent = std::nullopt, TColor behind = clBtnFace);
