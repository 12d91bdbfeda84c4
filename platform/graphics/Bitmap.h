#pragma once
// A picture held in memory as 0xRRGGBB pixels, with its canvas for drawing.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include <cstdint>
#include <string>
#include <vector>

class TBitmap {
  public:
    TBitmap();
    TBitmap(int width, int height, TColor fill = clWhite);
    TBitmap(const TBitmap &other);
    TBitmap &operator=(const TBitmap &other);
    // Takes the pixels over without copying them; `other` is left empty.
    TBitmap(TBitmap &&other) noexcept;
    TBitmap &operator=(TBitmap &&other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Gives the picture a new size; new pixels take the fill colour, kept ones stay.
    void SetSize(int width, int height, TColor fill = clWhite);

    TColor Pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void SetPixel(int x, int y, TColor c) {
        pixels_[size_t(y) * width_ + x] = c;
        stamp_ = NewStamp();
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    const std::vector<TColor> &Pixels() const { return pixels_; }

    // Reads a BMP file; the path may use either separator and any letter case.
    // Throws "Cannot open file <path>" or "Bitmap image is not valid"; on failure the
    // picture keeps what it held.
    void LoadFromFile(const std::string &path);

    TCanvas &Canvas() { return canvas_; }

    // Tells pictures apart without comparing their pixels: every change gives the picture a
    // stamp no picture had before, and a copy takes the stamp of what it copies, so two
    // pictures with the same stamp hold the same pixels.
    uint64_t Stamp() const { return stamp_; }

  private:
    static uint64_t NewStamp() {
        static uint64_t last = 0;
        return ++last;
    }

    uint64_t stamp_ = 0; // no pixels yet
    int width_ = 0;
    int height_ = 0;
    std::vector<TColor> pixels_;
    TCanvas canvas_;
};
