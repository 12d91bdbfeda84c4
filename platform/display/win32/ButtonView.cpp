// A push button: the system's own, with the control's caption and font. The system draws
// it pressed, focused and released; its click, by mouse or Space, comes back as a
// notification, and Enter clicks the focused button as in the system's dialogs.
#include "platform/display/win32/NativeView.h"
#include "platform/display/win32/ViewKinds.h"

namespace {

// The window procedure of the system's buttons, which the one below hands every message on to.
WNDPROC systemButtonProc = nullptr;

// Only a tab stop takes the focus, by Tab or by a press of the mouse, as on the other display.
// The system's button takes it on every press and needs it until the release, which makes
// the click; so a button that is no tab stop hands the focus back to where the press found
// it once the click is done, unless the click itself moved it. The button's user data points
// at where the view keeps the focus the press found (the common controls' subclassing would
// do the same, but would load their library into every program for this alone).
LRESULT CALLBACK ClickWithoutKeepingFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND &before = *PointerFrom<HWND *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) before = GetFocus();
    const LRESULT result = CallWindowProcW(systemButtonProc, window, message, wParam, lParam);
    if (message == WM_LBUTTONUP && GetFocus() == window) {
        SetFocus(before && IsWindow(before) ? before : GetAncestor(window, GA_ROOT));
        before = nullptr;
    }
    return result;
}

class TWin32ButtonView : public TNativeView {
  public:
    explicit TWin32ButtonView(TButton &button) : TNativeView(button), button_(button) {}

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
        if (window && !tabStop) {
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(&focusBeforePress_));
            systemButtonProc = PointerFrom<WNDPROC>(SetWindowLongPtrW(
                window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClickWithoutKeepingFocus)));
        }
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

TWin32View MakeButtonView(TControl &control) {
    return ViewOfKind<TWin32ButtonView, TButton>(control);
}
