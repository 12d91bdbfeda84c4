// Writes the suite's own pictures into an install-layout folder: the front end's title and
// button pictures and the viewer's logo. Button pictures are drawn on silver, the colour
// their bottom-left pixel gives the speed buttons as transparent.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Bmp.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

constexpr TColor clNavy = RGB(0, 0, 128), clTeal = RGB(0, 128, 128), clGreen = RGB(0, 128, 0);

void Fill(TBitmap &picture, int left, int top, int right, int bottom, TColor colour) {
    picture.Canvas().Brush.Color = colour;
    picture.Canvas().FillRect({left, top, right, bottom});
}

void Disc(TBitmap &picture, double cx, double cy, double radius, TColor colour) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (std::hypot(x - cx, y - cy) <= radius) picture.SetPixel(x, y, colour);
}

// Block letters five cells wide and seven high, for the title's one word.
const std::map<char, const char *> Letters{
    {'K', "X...XX..X.X.X..XX...X.X..X..X.X...X"}, {'E', "XXXXXX....X....XXXX.X....X....XXXXX"},
    {'S', ".XXXXX....X.....XXX.....X....XXXXX."}, {'T', "XXXXX..X....X....X....X....X....X.."},
    {'R', "XXXX.X...XX...XXXXX.X.X..X..X.X...X"}, {'O', ".XXX.X...XX...XX...XX...XX...X.XXX."},
    {'V', "X...XX...XX...XX...X.X.X..X.X...X.."}, {'A', ".XXX.X...XX...XXXXXXX...XX...XX...X"},
};

void Word(TBitmap &picture, const char *word, int left, int top, int cell, TColor colour) {
    for (int i = 0; word[i]; ++i) {
        const char *cells = Letters.at(word[i]);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (cells[row * 5 + column] == 'X') {
                    const int x = left + i * 6 * cell + column * cell, y = top + row * cell;
                    Fill(picture, x, y, x + cell - 1, y + cell - 1, colour);
                }
    }
}

TBitmap Title() {
    TBitmap picture(344, 64, clNavy);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 344; ++x)
            if ((x + 2 * y) % 48 < 2) picture.SetPixel(x, y, clTeal);
    Word(picture, "KESTROVA", 52, 11, 6, clYellow);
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

// A page of text, the picture of every document.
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

TBitmap Eye() {
    TBitmap picture(32, 32, clSilver);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::hypot(x - 15.5, (y - 15.5) * 2.2) <= 14) picture.SetPixel(x, y, clWhite);
    Disc(picture, 15.5, 15.5, 5.5, clTeal);
    Disc(picture, 15.5, 15.5, 2.5, clBlack);
    return picture;
}

TBitmap ExitDoor() {
    TBitmap picture(32, 32, clSilver);
    Fill(picture, 8, 3, 24, 30, clMaroon);
    Fill(picture, 10, 5, 22, 30, RGB(128, 128, 0));
    Disc(picture, 19, 17, 1.5, clYellow);
    return picture;
}

bool Write(const std::filesystem::path &path, const TBitmap &picture) {
    std::filesystem::create_directories(path.parent_path());
    const std::vector<uint8_t> bytes = EncodeBmp(picture);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <install-layout-folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::pair<const char *, TBitmap> pictures[] = {
        {"Frontend/kvtitle.bmp", Title()},
        {"Frontend/btnpeg.bmp", Pegs()},
        {"Frontend/btnview.bmp", ViewerPicture()},
        {"Frontend/btnread.bmp", Page(clBlue)},
        {"Frontend/btnorder.bmp", Page(clGreen)},
        {"Frontend/btnexit.bmp", ExitDoor()},
        {"Viewer/vwlogo.bmp", Eye()},
    };
    for (const auto &[name, picture] : pictures)
        if (!Write(root / name, picture)) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    return 0;
}
