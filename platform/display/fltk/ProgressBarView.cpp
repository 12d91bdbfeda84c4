// A progress bar: a sunken frame filled from the left with blocks of the selection colour,
// as far as the position reaches within the range.
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include "platform/display/shared/ProgressBlocks.h"
#include "platform/forms/ProgressBar.h"

namespace {

class TFltkProgressBarView : public TControlWidget {
  public:
    explicit TFltkProgressBarView(TProgressBar &bar) : TControlWidget(bar), bar_(bar) {}

  protected:
    bool SyncLook() override { return Changed(filled_, bar_.Fraction()); }

    void DrawControl() override {
        FillBox(x(), y(), w(), h(), clBtnFace);
        DrawBevel(x(), y(), w(), h(), clBtnShadow, clBtnHighlight);
        for (const TProgressBlock &block : ProgressBlocks(w(), h(), bar_.Fraction()))
            FillBox(x() + block.Left, y() + block.Top, block.Width, block.Height, clNavy);
    }

  private:
    TProgressBar &bar_;
    double filled_ = -1;
};

} // namespace

TFltkView MakeProgressBarView(TControl &control) {
    return ViewOfKind<TFltkProgressBarView, TProgressBar>(control);
}
