#pragma once
// The real window of one form: a top-level window whose outer frame stands at the form's
// Left and Top, with the form's client size below its menu bar and the frame the form asks
// for; its controls' windows inside it, brought over from the form after every event.
#include "platform/display/win32/ControlView.h"
#include "platform/display/win32/FormMenu.h"
#include "platform/forms/Form.h"
#include <memory>
#include <tuple>
#include <unordered_map>

class TWin32FormWindow {
  public:
    // A window with an owner always lies in front of the owner's window.
    TWin32FormWindow(TForm &form, HWND owner);
    ~TWin32FormWindow();
    TWin32FormWindow(const TWin32FormWindow &) = delete;
    TWin32FormWindow &operator=(const TWin32FormWindow &) = delete;

    TForm &Form() const { return form_; }
    HWND Window() const { return window_; }

    // Brings the form and its controls over and shows or hides the window with the form;
    // true when the window was shown, or brought to the front, by this pass.
    bool Sync();
    // Tab and Shift+Tab move the keyboard focus through the tab stops; true when the
    // message was such a key for this window.
    bool PreviewKey(const MSG &message);

    // The form window that a window is, or lies in, if any.
    static TWin32FormWindow *Holding(HWND window);

    // The styles and menu bar that decide how much room the frame takes.
    using TFrameKind = std::tuple<DWORD, DWORD, bool>;
    // Fits a form that has no window yet to the frame it will have, when that frame is
    // another than `fitted`, the one it was last fitted to.
    static void FitWithoutWindow(TForm &form, TFrameKind &fitted);

  private:
    struct TFrame {
        int Left, Top, ClientWidth, ClientHeight;
        TBorderStyle Border;
        std::set<TBorderIcon> Icons;
        bool operator==(const TFrame &) const = default;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void SyncFrame();
    void SyncIcon();
    static TFrameKind FrameKindOf(const TForm &form, bool menuBar);
    static void FitToFrame(TForm &form, const TFrameKind &kind);
    void SyncChildren(TControl &parent, const TViewPlace &place);
    TWin32ControlView &ViewFor(TControl &control, HWND parentWindow);
    bool ShowOrHide();
    void FollowUser();
    void Activated(bool active);
    void FocusFirstStop();
    bool MoveFocus(HWND from, bool forward);
    void Paint();

    TForm &form_;
    HWND window_ = nullptr;
    TFormMenu menu_;
    std::unordered_map<const TControl *, std::unique_ptr<TWin32ControlView>> views_;
    TFrame frame_{};
    TFrameKind frameKind_{0, 0, false};
    TBitmap shownIcon_;
    HICON icon_ = nullptr;
    HWND focus_ = nullptr; // the control that had the focus when the window was left
    bool syncing_ = false;
    bool shown_ = false;
    unsigned long shownSequence_ = 0; // the form's show count when last shown or raised
};
