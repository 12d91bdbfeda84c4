#include "suite/artwork/SuitePictures.h"
#include <cmath>
#include <map>

namespace {

// Block letters five cells wide and seven high, for the title's one word.
const std::map<char, const char *> Letters{
    {'K', "X...XX..X.X.X..XX...X.X..X..X.X...X"}, {'E', "XXXXXX....X....XXXX.X....X....XXXXX"},
    {'S', ".XXXXX....X.....XXX.....X....XXXXX."}, {'T', "XXXXX..X....X....X....X....X....X.."},
    {'R', "XXXX.X...XX...XXXXX.X.X..X..X.X...X"}, {'O', ".XXX.X...XX...XX...XX...XX...X.XXX."},
    {'V', "X...XX...XX...XX...X.X.X..X.X...X.."}, {'A', ".XXX.X...XX...XXXXXXX...XX...XX...X"},
};

} // namespace

void Fill(TBitmap &picture, int left, int top, int right, int bottom, TColor colour) {
    picture.Canvas().Brush.Color = colour;
    picture.Canvas().FillRect({left, top, right, bottom});
}

void Disc(TBitmap &picture, double cx, double cy, double radius, TColor colour) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (std::hypot(x - cx, y - cy) <= radius) picture.SetPixel(x, y, colour);
}

void Letter(TBitmap &picture, char letter, int left, int top, int cell, bool gaps, TColor colour) {
    const char *cells = Letters.at(letter);
    const int size = gaps ? cell - 1 : cell;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
            if (cells[row * 5 + column] == 'X') {
                const int x = left + column * cell, y = top + row * cell;
                Fill(picture, x, y, x + size, y + size, colour);
            }
}

TBitmap Title() {
    TBitmap picture(344, 64, clNavy);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 344; ++x)
            if ((x + 2 * y) % 48 < 2) picture.SetPixel(x, y, clTeal);
    const char word[] = "KESTROVA";
    for (int i = 0; word[i]; ++i)
        Letter(picture, word[i], 52 + i * 36, 11, 6, true, clYellow);
    Fill(picture, 0, 60, 344, 64, clMaroon);
    return picture;
}

TBitmap Pegs() {
    TBitmap picture(32, 32, clSilver);
    Disc(picture, 9, 11, 6, clRed);
    Disc(picture, 22, 11, 6, clBlue);
    Disc(picture, 15.5, 22, 6, clYellow);
    return picture;
}

TBitmap Page(TColor mark) {
    TBitmap picture(32, 32, clSilver);
    Fill(picture, 6, 2, 26, 30, clBlack);
    Fill(picture, 7, 3, 25, 29, clWhite);
    for (int y = 7; y < 26; y += 4)
        Fill(picture, 10, y, 22, y + 1, clGray);
    Disc(picture, 22, 24, 5, mark);
    return picture;
}

TBitmap ViewerPicture() {
    TBitmap picture = Page(clWhite);
    Disc(picture, 20, 20, 7, clBlack);
    Disc(picture, 20, 20, 5, clTeal);
    for (int i = 0; i < 6; ++i)
        Fill(picture, 25 + i / 2, 25 + i / 2, 28 + i / 2, 28 + i / 2, clBlack);
    return picture;
}

// Drawn to scale: 32 is the logo's own size, 16 the small icon's.
TBitmap Eye(int size) {
    TBitmap picture(size, size, clSilver);
    const double centre = (size - 1) / 2.0, scale = size / 32.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x - centre, (y - centre) * 2.2) <= 14 * scale)
                picture.SetPixel(x, y, clWhite);
    Disc(picture, centre, centre, 5.5 * scale, clTeal);
    Disc(picture, centre, centre, 2.5 * scale, clBlack);
    return picture;
}

TBitmap ExitDoor() {
    TBitmap picture(32, 32, clSilver);
    Fill(picture, 8, 3, 24, 30, clMaroon);
    Fill(picture, 10, 5, 22, 30, clOlive);
    Disc(picture, 19, 17, 1.5, clYellow);
    return picture;
}
