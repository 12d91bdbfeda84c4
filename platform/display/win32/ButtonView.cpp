// A push button: the system's own, with the control's caption and font. The system draws
// it pressed, focused and released; its click, by mouse or Space, comes back as a
// notification, and Enter clicks the focused button as in the system's dialogs.
#include "platform/display/win32/NativeView.h"
#include "platform/display/win32/ViewKinds.h"
#include <commctrl.h>

namespace {

// Only a tab stop takes the focus, by Tab or by a press of the mouse, as on the other display.
// The system's button takes it on every press and needs it until the release, which makes
// the click; so a button that is no tab stop hands the focus back to where the press found
// it once the click is done, unless the click itself moved it.
LRESULT CALLBACK ClickWithoutKeepingFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR data) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, ClickWithoutKeepingFocus, id);
    HWND &before = *reinterpret_cast<HWND *>(data);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) before = GetFocus();
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_LBUTTONUP && GetFocus() == window) {
        SetFocus(before && IsWindow(before) ? before : GetAncestor(window, GA_ROOT));
        before = nullptr;
    }
    return result;
}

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
        const bool tabStop = button_.TabOrder >= 0;
        const HWND window =
            MakeNative(parent, L"BUTTON", BS_PUSHBUTTON | (tabStop ? WS_TABSTOP : 0));
        if (!tabStop)
            SetWindowSubclass(window, ClickWithoutKeepingFocus, 0,
                              reinterpret_cast<DWORD_PTR>(&focusBeforePress_));
        return window;
    }
    void SyncLook() override {
        SyncText(button_.Caption);
        SyncFont(button_.EffectiveFont());
    }

  private:
    TButton &button_;
    HWND focusBeforePress_ = nullptr;
};

} // namespace

std::unique_ptr<TControlView> MakeButtonView(TButton &button) {
    return std::make_unique<TButtonView>(button);
}
