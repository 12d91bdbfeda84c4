// A push button: the system's own, with the control's caption and font. The system draws
// it pressed, focused and released; its click, by mouse or Space, comes back as a
// notification, and Enter clicks the focused button as in the system's dialogs.
#include "platform/display/win32/NativeView.h"
#include "platform/display/win32/ViewKinds.h"

namespace {

class TButtonView : public TNativeView {
  public:
    explicit TButtonView(TButton &button) : TNativeView(button), button_(button) {}

    void Command(int code) override {
        if (code == BN_CLICKED) button_.Click();
    }
    bool PreviewKey(WPARAM key) override {
        if (key != VK_RETURN) return false;
        button_.Click();
        return true;
    }

  protected:
    HWND MakeWindow(HWND parent) override {
        return MakeNative(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP);
    }
    void SyncLook() override {
        SyncText(button_.Caption);
        SyncFont(button_.EffectiveFont());
    }

  private:
    TButton &button_;
};

} // namespace

std::unique_ptr<TControlView> MakeButtonView(TButton &button) {
    return std::make_unique<TButtonView>(button);
}
