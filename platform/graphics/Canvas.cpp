#include "platform/graphics/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include <algorithm>
#include <utility>
#include <vector>

void TCanvas::FillRect(const TRect &rect) {
    const int left = std::max(rect.Left, 0), top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, target_.Width());
    const int bottom = std::min(rect.Bottom, target_.Height());
    target_.FillRect(left, top, right, bottom, Brush.Color);
}

void TCanvas::Draw(int x, int y, const TBitmap &picture) {
    for (int py = 0; py < picture.Height(); ++py)
        for (int px = 0; px < picture.Width(); ++px)
            if (target_.Contains(x + px, y + py))
                target_.SetPixel(x + px, y + py, picture.Pixel(px, py));
}

// Scans with an explicit stack of points, so a large region cannot exhaust the call stack.
void TCanvas::FloodFill(int x, int y, TColor colour, TFillStyle style) {
    if (!target_.Contains(x, y)) return;
    const auto fillable = [&](int px, int py) {
        const bool isColour = target_.Pixel(px, py) == colour;
        return style == TFillStyle::fsBorder ? !isColour : isColour;
    };
    // Painting with a colour that is itself fillable would never end; such a fill changes
    // nothing visible anyway.
    if (fillable(x, y) && target_.Pixel(x, y) == Brush.Color && style == TFillStyle::fsSurface)
        return;
    std::vector<char> seen(size_t(target_.Width()) * target_.Height(), 0);
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        if (!target_.Contains(px, py)) continue;
        char &mark = seen[size_t(py) * target_.Width() + px];
        if (mark || !fillable(px, py)) continue;
        mark = 1;
        target_.SetPixel(px, py, Brush.Color);
        pending.insert(pending.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
}
