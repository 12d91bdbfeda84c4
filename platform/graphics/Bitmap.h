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

    // A picture of at most 256 colours given as one index a pixel into `colours`, as a file of
    // few colours holds it; it keeps that form, a quarter of the memory, until it is changed.
    // A picture made from its pixels' colours, row after row from the top.
    static TBitmap FromPixels(int width, int height, std::vector<TColor> pixels);
    static TBitmap Indexed(int width, int height, std::vector<uint8_t> indices,
                           std::vector<TColor> colours);

    TColor Pixel(int x, int y) const {
        const size_t at = size_t(y) * width_ + x;
        return indices_.empty() ? pixels_[at] : colours_[indices_[at]];
    }
    void SetPixel(int x, int y, TColor c) {
        if (!indices_.empty()) Expand();
        pixels_[size_t(y) * width_ + x] = c;
        stamp_ = NewStamp();
    }
    // Paints the columns left..right-1 of the rows top..bottom-1, which lie in the picture,
    // in one colour: one change, however many pixels.
    void FillRect(int left, int top, int right, int bottom, TColor c);
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    const std::vector<TColor> &Pixels() const {
        if (!indices_.empty()) Expand();
        return pixels_;
    }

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

    // Gives an indexed picture one colour a pixel; its pixels and stamp stay what they were.
    void Expand() const;

    uint64_t stamp_ = 0; // no pixels yet
    int width_ = 0;
    int height_ = 0;
    // Either the pixels' colours, or (indexed) one index a pixel into the colours.
    mutable std::vector<TColor> pixels_;
    mutable std::vector<uint8_t> indices_;
    mutable std::vector<TColor> colours_;
    TCanvas canvas_;
};
