// A progress bar: a sunken frame filled from the left with blocks of the selection colour, as
// far as the position reaches within the range, drawn as the other display draws it. Drawing it
// ourselves spares every program the system's common controls library, which only this control
// would need: under Wine that library alone costs a window program a sixth of its memory.
#include "platform/display/shared/ProgressBlocks.h"
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/ProgressBar.h"
#include <vector>

namespace {

class TWin32ProgressBarView : public TPaintedView {
  public:
    explicit TWin32ProgressBarView(TProgressBar &bar) : TPaintedView(bar), bar_(bar) {}

  protected:
    // Drawn again only when other blocks show: a step of the position within a block changes
    // nothing on screen.
    void SyncLook() override {
        if (Changed(shown_, ProgressBlocks(bar_.Width, bar_.Height, bar_.Fraction()))) Redraw();
    }

    void Paint(HDC dc, int width, int height) override {
        FillBox(dc, 0, 0, width, height, clBtnFace);
        DrawBevel(dc, 0, 0, width, height, clBtnShadow, clBtnHighlight);
        for (const TProgressBlock &block : ProgressBlocks(width, height, bar_.Fraction()))
            FillBox(dc, block.Left, block.Top, block.Width, block.Height, clNavy);
    }

  private:
    TProgressBar &bar_;
    std::vector<TProgressBlock> shown_;
};

} // namespace

TWin32View MakeProgressBarView(TControl &control) {
    return ViewOfKind<TWin32ProgressBarView, TProgressBar>(control);
}
