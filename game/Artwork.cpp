#include "game/Artwork.h"
#include "game/BoardState.h"

namespace {

constexpr int PegPictureSize = 21;
constexpr TColor clGreen = RGB(0, 128, 0), clOlive = RGB(128, 128, 0), clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128), clAqua = RGB(0, 255, 255);

// The darker shade each peg colour uses for its rim.
TColor RimColour(TColor colour) {
    switch (colour) {
    case clRed:
        return clMaroon;
    case clLime:
        return clGreen;
    case clYellow:
        return clOlive;
    case clBlue:
        return clNavy;
    case clFuchsia:
        return clPurple;
    default:
        return clBlack;
    }
}

// Paints a disc of the given radius around (cx, cy), measured to pixel centres.
void FillDisc(TBitmap &picture, double cx, double cy, double radius, TColor colour) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= radius * radius) picture.SetPixel(x, y, colour);
        }
}

void DrawPeg(TBitmap &picture, double cx, double cy, double radius, TColor colour) {
    FillDisc(picture, cx, cy, radius, RimColour(colour));
    FillDisc(picture, cx, cy, radius - 1.2, colour);
    FillDisc(picture, cx - radius / 3, cy - radius / 3, radius / 4, clWhite);
}

} // namespace

TColor PegColour(int32_t colour) {
    static const TColor colours[] = {clRed, clLime, clYellow, clBlue, clFuchsia, clMaroon};
    return colours[colour - 1];
}

const std::vector<TColor> &PictureColours() {
    static const std::vector<TColor> colours{clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                             clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                             clBlue,  clFuchsia, clAqua,  clWhite};
    return colours;
}

// The radii lie a little past a whole pixel: a disc of exactly 8 or 4 pixels has a one-pixel
// spike at each of its four tips.
TBitmap PegPicture(int32_t colour) {
    TBitmap picture(PegPictureSize, PegPictureSize, clSilver);
    const double centre = (PegPictureSize - 1) / 2.0;
    if (colour >= 1 && colour <= ColourCount) {
        DrawPeg(picture, centre, centre, 8.4, PegColour(colour));
    } else {
        FillDisc(picture, centre, centre, 4.3, clGray);
        FillDisc(picture, centre + 0.5, centre + 0.5, 2.6, clBlack);
    }
    return picture;
}

TBitmap PaletteGlyph(TColor colour) {
    TBitmap glyph(16, 16, colour);
    for (int x : {0, 15})
        for (int y : {0, 15})
            glyph.SetPixel(x, y, clSilver);
    return glyph;
}

// A corner of the board: three rows of pegs over a dark wooden frame.
TBitmap ProgramIcon() {
    TBitmap icon(32, 32, clSilver);
    icon.Canvas().Brush.Color = clMaroon;
    icon.Canvas().FillRect({2, 2, 30, 30});
    icon.Canvas().Brush.Color = clOlive;
    icon.Canvas().FillRect({4, 4, 28, 28});
    const int32_t rows[3][3] = {{1, 2, 3}, {4, 1, 5}, {6, 6, 2}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            DrawPeg(icon, 9 + 7 * column, 9 + 7 * row, 3.2, PegColour(rows[row][column]));
    return icon;
}

// The same corner with two rows of two pegs, for the places that show an icon small.
TBitmap SmallProgramIcon() {
    TBitmap icon(16, 16, clSilver);
    icon.Canvas().Brush.Color = clMaroon;
    icon.Canvas().FillRect({1, 1, 15, 15});
    icon.Canvas().Brush.Color = clOlive;
    icon.Canvas().FillRect({2, 2, 14, 14});
    // Too small for a rim: each peg is a disc of its colour with one pixel of light.
    const int32_t rows[2][2] = {{1, 2}, {4, 3}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const int cx = 5 + 5 * column, cy = 5 + 5 * row;
            FillDisc(icon, cx + 0.5, cy + 0.5, 2.1, PegColour(rows[row][column]));
            icon.SetPixel(cx - 1, cy - 1, clWhite);
        }
    return icon;
}

void DrawPegAt(TBitmap &picture, double cx, double cy, double radius, TColor colour) {
    DrawPeg(picture, cx, cy, radius, colour);
}

namespace {

struct TArtColour {
    char Mark;
    TColor Colour;
};

// Paints a piece of pixel art, its top-left at (left, top): each marked pixel in the colour
// of its mark; other characters leave the picture as it was.
void PaintArt(TBitmap &picture, int left, int top, std::initializer_list<const char *> rows,
              std::initializer_list<TArtColour> colours) {
    int y = top;
    for (const char *row : rows) {
        for (int x = 0; row[x]; ++x)
            for (const TArtColour &colour : colours)
                if (row[x] == colour.Mark && picture.Contains(left + x, y))
                    picture.SetPixel(left + x, y, colour.Colour);
        ++y;
    }
}

// Rings every pixel of the colour with a one-pixel edge, so it stands out on any ground.
void OutlineColour(TBitmap &picture, TColor colour, TColor edge) {
    const TBitmap before = picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            if (before.Pixel(x, y) == colour) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (before.Contains(x + dx, y + dy) && before.Pixel(x + dx, y + dy) == colour)
                        picture.SetPixel(x, y, edge);
        }
}

} // namespace

TBitmap AboutPicture() {
    TBitmap picture(32, 32, clSilver);
    const TColor squares[2][2] = {{clRed, clFuchsia}, {clYellow, clMaroon}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            picture.Canvas().Brush.Color = squares[row][column];
            picture.Canvas().FillRect(
                {3 + 14 * column, 3 + 14 * row, 15 + 14 * column, 15 + 14 * row});
        }
    PaintArt(picture, 8, 4,
             {".....######.....", "...##########...", "..############..", ".####......####.",
              ".###........###.", ".###........###.", "............###.", "...........####.",
              "..........####..", ".........####...", "........####....", ".......####.....",
              ".......###......", ".......###......", ".......###......", "................",
              "................", "......#####.....", "......#####.....", "......#####....."},
             {{'#', clWhite}});
    OutlineColour(picture, clWhite, clBlack);
    return picture;
}

TBitmap HelpIcon() {
    TBitmap icon(16, 16, clSilver);
    PaintArt(icon, 2, 1,
             {"########....", "#wwwwwww#...", "#wwwwwww##..", "#wwwwwww#w#.", "#wwwwwww####",
              "#wwwbbbwwww#", "#wwbwwwbwww#", "#wwwwwwbwww#", "#wwwwwbwwww#", "#wwwwbwwwww#",
              "#wwwwbwwwww#", "#wwwwwwwwww#", "#wwwwbwwwww#", "############"},
             {{'#', clBlack}, {'w', clWhite}, {'b', clBlue}});
    return icon;
}
