#include "platform/display/win32/Gdi.h"
#include <algorithm>

void FillBox(HDC dc, int x, int y, int width, int height, TColor colour) {
    if (width <= 0 || height <= 0) return;
    const RECT box{x, y, x + width, y + height};
    SetBkColor(dc, ToColorRef(colour));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
}

void DrawBevel(HDC dc, int x, int y, int width, int height, TColor topLeft, TColor bottomRight) {
    if (width <= 0 || height <= 0) return;
    FillBox(dc, x, y, width, 1, topLeft);
    FillBox(dc, x, y, 1, height, topLeft);
    FillBox(dc, x, y + height - 1, width, 1, bottomRight);
    FillBox(dc, x + width - 1, y, 1, height, bottomRight);
}

// The picture goes over as a top-down 32-bit DIB, whose pixels are the forms' own 0xRRGGBB.
void DrawPicture(HDC dc, const TBitmap &picture, int x, int y, int width, int height,
                 std::optional<TColor> transparent, TColor behind) {
    const int shownWidth = std::min(width, picture.Width());
    const int shownHeight = std::min(height, picture.Height());
    if (shownWidth <= 0 || shownHeight <= 0) return;
    std::vector<uint32_t> pixels(size_t(shownWidth) * shownHeight);
    for (int row = 0; row < shownHeight; ++row)
        for (int column = 0; column < shownWidth; ++column) {
            TColor pixel = picture.Pixel(column, row);
            if (transparent && pixel == *transparent) pixel = behind;
            pixels[size_t(row) * shownWidth + column] = pixel;
        }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shownWidth;
    info.bmiHeader.biHeight = -shownHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, DWORD(shownWidth), DWORD(shownHeight), 0, 0, 0, UINT(shownHeight),
                      pixels.data(), &info, DIB_RGB_COLORS);
}

bool SamePicture(const TBitmap &a, const TBitmap &b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

TBufferedPaint::TBufferedPaint(HWND window) : window_(window) {
    screen_ = BeginPaint(window, &paint_);
    RECT client{};
    GetClientRect(window, &client);
    width_ = std::max<int>(client.right, 1);
    height_ = std::max<int>(client.bottom, 1);
    memory_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateCompatibleBitmap(screen_, width_, height_);
    previous_ = SelectObject(memory_, bitmap_);
    SetBkMode(memory_, TRANSPARENT);
}

TBufferedPaint::~TBufferedPaint() {
    BitBlt(screen_, 0, 0, width_, height_, memory_, 0, 0, SRCCOPY);
    SelectObject(memory_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
    EndPaint(window_, &paint_);
}
