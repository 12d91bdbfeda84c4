#include "suite/artwork/ProgramIcons.h"
#include "game/Artwork.h"
#include "suite/artwork/SuitePictures.h"

namespace {

// The installer: a disk of the kind the suite came on, its label striped.
TBitmap Disk(int size) {
    TBitmap picture(size, size, clSilver);
    const int s = size / 16; // 1 or 2: a pixel of the small drawing
    Fill(picture, s, s, 15 * s, 15 * s, clBlack);
    Fill(picture, 2 * s, 2 * s, 14 * s, 14 * s, clNavy);
    Fill(picture, 5 * s, s, 11 * s, 6 * s, clGray);
    Fill(picture, 8 * s, 2 * s, 10 * s, 5 * s, clNavy);
    Fill(picture, 4 * s, 8 * s, 12 * s, 14 * s, clWhite);
    for (int line = 10 * s; line < 13 * s; line += 2 * s)
        Fill(picture, 5 * s, line, 11 * s, line + s, clRed);
    return picture;
}

// The archive program: a carton with its lid, held by a strap.
TBitmap Carton(int size) {
    TBitmap picture(size, size, clSilver);
    const int s = size / 16;
    Fill(picture, s, 5 * s, 15 * s, 15 * s, clBlack);
    Fill(picture, 2 * s, 6 * s, 14 * s, 14 * s, clOlive);
    Fill(picture, 0, 2 * s, 16 * s, 6 * s, clBlack);
    Fill(picture, s, 3 * s, 15 * s, 5 * s, clYellow);
    Fill(picture, 7 * s, 2 * s, 9 * s, 15 * s, clMaroon);
    return picture;
}

// The front end: the title's first letter on its navy, over its maroon bar.
TBitmap Emblem(int size) {
    TBitmap picture(size, size, clSilver);
    const int s = size / 16;
    Fill(picture, 0, 0, size, size, clNavy);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x + 2 * y) % (12 * s) < s) picture.SetPixel(x, y, clTeal);
    Fill(picture, 0, size - 2 * s + s / 2, size, size, clMaroon);
    if (s == 1)
        Letter(picture, 'K', 3, 0, 2, false, clYellow);
    else
        Letter(picture, 'K', 8, 4, 3, false, clYellow);
    return picture;
}

} // namespace

std::vector<TProgramIcon> ProgramIcons() {
    return {
        {"Setup.ico", {Disk(32), Disk(16)}},
        {"KVshar.ico", {Carton(32), Carton(16)}},
        {"Kestrova.ico", {Emblem(32), Emblem(16)}},
        {"Pegwyn.ico", {ProgramIcon(), SmallProgramIcon()}},
        {"viewer.ico", {Eye(32), Eye(16)}},
    };
}
