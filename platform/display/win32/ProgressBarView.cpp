// A progress bar: a sunken frame filled from the left with blocks of the selection colour, as
// far as the position reaches within the range, drawn as the other display draws it. Drawing it
// ourselves spares every program the system's common controls library, which only this control
// would need: under Wine that library alone costs a window program a sixth of its memory.
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/ProgressBar.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr int BlockGap = 2;

class TWin32ProgressBarView : public TPaintedView {
  public:
    explicit TWin32ProgressBarView(TProgressBar &bar) : TPaintedView(bar), bar_(bar) {}

  protected:
    void SyncLook() override {
        if (Changed(filled_, bar_.Fraction())) Redraw();
    }

    // Whole blocks only, as far as the filled share reaches, each two thirds as wide as the
    // bar is high inside its frame.
    void Paint(HDC dc, int width, int height) override {
        FillBox(dc, 0, 0, width, height, clBtnFace);
        DrawBevel(dc, 0, 0, width, height, clBtnShadow, clBtnHighlight);
        const int inside = width - 4, blockHeight = height - 4;
        if (inside <= 0 || blockHeight <= 0) return;
        const int block = std::max(blockHeight * 2 / 3, 2);
        const int reach = static_cast<int>(std::lround(inside * bar_.Fraction()));
        for (int left = 0; left < reach; left += block + BlockGap)
            FillBox(dc, 2 + left, 2, std::min(block, inside - left), blockHeight, clNavy);
    }

  private:
    TProgressBar &bar_;
    double filled_ = -1;
};

} // namespace

std::unique_ptr<TWin32ControlView> MakeProgressBarView(TProgressBar &bar) {
    return std::make_unique<TWin32ProgressBarView>(bar);
}
