#pragma once
// The game's own pictures, drawn in code: the peg pictures its build writes to files,
// and the pictures stored with its windows.
#include "platform/graphics/Bitmap.h"
#include <cstdint>
#include <vector>

// The colours of pegs 1..6, as the palette shows them.
TColor PegColour(int32_t colour);
// A peg picture, 21 x 21 on a silver ground: a peg of colour 1..6, or the empty hole (7).
TBitmap PegPicture(int32_t colour);
// The left of the peg at `position` (1..6) in a row whose first peg is at `firstLeft`: the
// pegs of a row stand 24 pixels apart, on the board and in the pictures of it.
inline int PegLeft(int firstLeft, int32_t position) { return firstLeft + 24 * (position - 1); }
// The sixteen colours the game's pictures are drawn in.
const std::vector<TColor> &PictureColours();
// A palette glyph: 16 x 16 of one colour with silver corners.
TBitmap PaletteGlyph(TColor colour);
// The program icon, 32 x 32 in the sixteen picture colours, and its small form, 16 x 16.
TBitmap ProgramIcon();
TBitmap SmallProgramIcon();
// Paints a peg of the given colour as the peg pictures show it, centred on (cx, cy).
void DrawPegAt(TBitmap &picture, double cx, double cy, double radius, TColor colour);
// The about window's picture, 32 x 32 in the sixteen picture colours: a white question
// mark over four coloured squares on a silver ground.
TBitmap AboutPicture();
// The help reader's icon, 16 x 16: a page with a question mark.
TBitmap HelpIcon();
