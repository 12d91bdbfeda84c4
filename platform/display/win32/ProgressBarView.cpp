// A progress bar: the system's own, filled as far as the position reaches within the range.
#include "platform/display/win32/NativeView.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/ProgressBar.h"
#include <commctrl.h>

namespace {

// The bar's own range: fine enough that every share the forms give shows.
constexpr int Steps = 1000;

class TProgressBarView : public TNativeView {
  public:
    explicit TProgressBarView(TProgressBar &bar) : TNativeView(bar), bar_(bar) {}

  protected:
    HWND MakeWindow(HWND parent) override {
        HWND window = MakeNative(parent, PROGRESS_CLASSW, 0);
        SendMessageW(window, PBM_SETRANGE32, 0, Steps);
        return window;
    }
    void SyncLook() override {
        const int position = int(bar_.Fraction() * Steps + 0.5);
        if (Changed(position_, position)) SendMessageW(window_, PBM_SETPOS, WPARAM(position), 0);
    }

  private:
    TProgressBar &bar_;
    int position_ = -1;
};

} // namespace

std::unique_ptr<TControlView> MakeProgressBarView(TProgressBar &bar) {
    return std::make_unique<TProgressBarView>(bar);
}
