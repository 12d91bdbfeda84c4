#pragma once
// The suite's own pictures, drawn in code: the front end's title and button pictures, the
// viewer's logo, and the helpers the program icons are drawn with too. Every picture but the
// title lies on silver, the colour that speed buttons and icons leave clear.
#include "platform/graphics/Bitmap.h"

constexpr TColor clTeal = RGB(0, 128, 128), clGreen = RGB(0, 128, 0), clOlive = RGB(128, 128, 0);

// Paints the columns left..right-1 of the rows top..bottom-1.
void Fill(TBitmap &picture, int left, int top, int right, int bottom, TColor colour);
void Disc(TBitmap &picture, double cx, double cy, double radius, TColor colour);
// A block letter of the title's alphabet, five cells wide and seven high, each cell `cell`
// pixels a side of which the last row and column are left as they were when `gaps` is set.
void Letter(TBitmap &picture, char letter, int left, int top, int cell, bool gaps, TColor colour);

TBitmap Title();
TBitmap Pegs();
// A page of text with a disc of the given colour, the picture of every document.
TBitmap Page(TColor mark);
TBitmap ViewerPicture();
// The viewer's eye, as wide as the picture and about half as high.
TBitmap Eye(int size = 32);
TBitmap ExitDoor();
