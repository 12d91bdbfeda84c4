// A progress bar: a sunken frame filled from the left with blocks of the selection colour,
// as far as the position reaches within the range.
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include "platform/forms/ProgressBar.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr int BlockGap = 2;

class TFltkProgressBarView : public TControlWidget {
  public:
    explicit TFltkProgressBarView(TProgressBar &bar) : TControlWidget(bar), bar_(bar) {}

  protected:
    bool SyncLook() override { return Changed(filled_, bar_.Fraction()); }

    // Whole blocks only, as far as the filled share reaches, each two thirds as wide as the
    // bar is high inside its frame.
    void DrawControl() override {
        FillBox(x(), y(), w(), h(), clBtnFace);
        DrawBevel(x(), y(), w(), h(), clBtnShadow, clBtnHighlight);
        const int inside = w() - 4, height = h() - 4;
        if (inside <= 0 || height <= 0) return;
        const int block = std::max(height * 2 / 3, 2);
        const int reach = static_cast<int>(std::lround(inside * bar_.Fraction()));
        for (int left = 0; left < reach; left += block + BlockGap)
            FillBox(x() + 2 + left, y() + 2, std::min(block, inside - left), height, clNavy);
    }

  private:
    TProgressBar &bar_;
    double filled_ = -1;
};

} // namespace

std::unique_ptr<TFltkControlView> MakeProgressBarView(TProgressBar &bar) {
    return std::make_unique<TFltkProgressBarView>(bar);
}
