#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Bmp.h"
#include "platform/rtl/SysUtils.h"
#include <algorithm>
#include <utility>

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::TBitmap(int width, int height, TColor fill) : canvas_(*this) {
    SetSize(width, height, fill);
}

TBitmap::TBitmap(const TBitmap &other)
    : stamp_(other.stamp_), width_(other.width_), height_(other.height_), pixels_(other.pixels_),
      indices_(other.indices_), colours_(other.colours_), canvas_(*this) {}

TBitmap &TBitmap::operator=(const TBitmap &other) {
    stamp_ = other.stamp_;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    indices_ = other.indices_;
    colours_ = other.colours_;
    return *this;
}

TBitmap::TBitmap(TBitmap &&other) noexcept : canvas_(*this) { *this = std::move(other); }

TBitmap &TBitmap::operator=(TBitmap &&other) noexcept {
    stamp_ = std::exchange(other.stamp_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    indices_ = std::move(other.indices_);
    colours_ = std::move(other.colours_);
    other.pixels_.clear();
    other.indices_.clear();
    other.colours_.clear();
    return *this;
}

TBitmap TBitmap::FromPixels(int width, int height, std::vector<TColor> pixels) {
    TBitmap picture;
    picture.width_ = std::max(width, 0);
    picture.height_ = std::max(height, 0);
    picture.pixels_ = std::move(pixels);
    picture.pixels_.resize(size_t(picture.width_) * picture.height_, clWhite);
    picture.stamp_ = NewStamp();
    return picture;
}

void TBitmap::FillRect(int left, int top, int right, int bottom, TColor c) {
    if (left >= right || top >= bottom) return;
    if (!indices_.empty()) Expand();
    for (int y = top; y < bottom; ++y) {
        const auto row = pixels_.begin() + ptrdiff_t(size_t(y) * width_);
        std::fill(row + left, row + right, c);
    }
    stamp_ = NewStamp();
}

TBitmap TBitmap::Indexed(int width, int height, std::vector<uint8_t> indices,
                         std::vector<TColor> colours) {
    TBitmap picture;
    picture.width_ = std::max(width, 0);
    picture.height_ = std::max(height, 0);
    picture.indices_ = std::move(indices);
    picture.indices_.resize(size_t(picture.width_) * picture.height_);
    picture.colours_ = std::move(colours);
    picture.colours_.resize(256, clBlack);
    picture.stamp_ = NewStamp();
    if (picture.indices_.empty()) picture.colours_.clear();
    return picture;
}

void TBitmap::Expand() const {
    pixels_.resize(indices_.size());
    for (size_t at = 0; at < indices_.size(); ++at)
        pixels_[at] = colours_[indices_[at]];
    indices_ = {};
    colours_ = {};
}

void TBitmap::SetSize(int width, int height, TColor fill) {
    if (!indices_.empty()) Expand();
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<TColor> resized(size_t(width) * height, fill);
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x)
            resized[size_t(y) * width + x] = Pixel(x, y);
    width_ = width;
    height_ = height;
    pixels_ = std::move(resized);
    stamp_ = NewStamp();
}

void TBitmap::LoadFromFile(const std::string &path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    *this = DecodeBmp(bytes);
}
