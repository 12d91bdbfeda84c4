#pragma once
// How one control is mirrored on screen: the system window that shows it, or the part of a
// window it is drawn in, and the step that brings the control's state over after each event.
// The system's own controls (push buttons, edit boxes, combo boxes) are windows of the
// system's classes; the rest are drawn from their state with GDI, those that take the keyboard
// or scroll in windows of our own class, the others (labels, panels, pictures, speed buttons)
// in the window that holds them, with no window of their own.
// Each kind of control has a view class of its own, made in one place (ViewRegistry).
#include "platform/display/shared/Changes.h"
#include "platform/display/win32/Win32.h"
#include "platform/forms/Controls.h"

// Where a control's view goes: the window that holds it, where the control's (0, 0) lies in
// that window's client area, the part of the window the control's parents leave it, and
// whether its parents are shown.
struct TViewPlace {
    HWND Window;
    POINT Origin;
    RECT Clip;
    bool Shown;
};

// The whole client area of a window, with the controls' (0, 0) at `origin`.
TViewPlace WholeWindow(HWND window, POINT origin = {0, 0});

class TWin32ControlView {
  public:
    explicit TWin32ControlView(TControl &control) : control_(control) {}
    virtual ~TWin32ControlView();
    TWin32ControlView(const TWin32ControlView &) = delete;
    TWin32ControlView &operator=(const TWin32ControlView &) = delete;

    TControl &Control() const { return control_; }
    // The control's own window; none for a control drawn in the window that holds it.
    HWND Window() const { return window_; }
    // Makes the control's window inside `parent`, hidden; its first Sync places it above the
    // windows made before it. A control with no window of its own is drawn in `parent`, above
    // the ones made before.
    void Create(HWND parent);
    // Where the control's children go.
    TViewPlace ChildPlace();

    // Brings the look, then place, size and visibility over.
    void Sync(const TViewPlace &place);

    // A notification (WM_COMMAND) from the system's control.
    virtual void Command(int /*code*/) {}
    // The colours of a system control that asks its parent for them; none keeps the
    // system's own.
    virtual HBRUSH ControlColors(HDC /*dc*/) { return nullptr; }
    // A key pressed while the control has the focus, before the system sees it; true when
    // the view used it.
    virtual bool PreviewKey(WPARAM /*key*/) { return false; }

    // The view that shows a window, if it is one of ours.
    static TWin32ControlView *Of(HWND window);

  protected:
    // Makes the system window, or none; `Create` registers and places it.
    virtual HWND MakeWindow(HWND parent) = 0;
    // Where the children's (0, 0) lies in the control's own window.
    virtual POINT ChildOrigin() { return {0, 0}; }
    // Brings the look over (caption, font, colours, picture). It runs before the control is
    // placed, so a control that takes the size of its content can set that size here.
    virtual void SyncLook() {}
    // The size of the window for a control of that size.
    virtual int WindowWidth(int width) const { return width; }
    virtual int WindowHeight(int height) const { return height; }
    HWND window_ = nullptr;
    HWND holder_ = nullptr;       // the window the control's window lies in, or is drawn in
    RECT placed_{-1, -1, -1, -1}; // in the holder's client area
    RECT clip_{0, 0, 0, 0};       // the part of the holder that the parents leave
    bool shown_ = false;
    bool stacked_ = false; // placed above the windows made before it

  private:
    void SyncWindow(const RECT &wanted, bool shown);
    void SyncDrawn(const RECT &wanted, const TViewPlace &place, bool shown);

    TControl &control_;
};

// The messages a parent window passes on to the control that sent them (notifications
// and colour requests); true when it was one of those and `result` holds the answer.
bool ForwardToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

// A control drawn by the forms, through a buffer, in a window of our own class or in the
// window that holds it; a press and a release of the left button inside it make a click.
class TPaintedView : public TWin32ControlView {
  public:
    using TWin32ControlView::TWin32ControlView;
    ~TPaintedView() override;
    // The window procedure of our class, which hands each message to the window's view.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Draws the controls that `window` holds with no window of their own, those in `dirty`,
    // into `dc` (the window's client area), each above the ones made before it.
    static void PaintHeld(HWND window, HDC dc, const RECT &dirty);
    // A mouse message of `window` that belongs to a control it holds with no window of its
    // own: the one under the pointer, or the one the left button was pressed on. True when
    // it was such a message.
    static bool RouteMouse(HWND window, UINT message, LPARAM lParam);

  protected:
    HWND MakeWindow(HWND parent) override;
    // Whether the kind needs a window of its own: one that takes the keyboard focus or
    // scrolls does.
    virtual bool OwnWindow() const { return false; }
    // Extra window styles of the kind (scroll bar, frame).
    virtual DWORD Style() const { return 0; }
    virtual DWORD ExtendedStyle() const { return 0; }
    // Draws the control into `dc`, whose (0, 0) is the control's top-left.
    virtual void Paint(HDC dc, int width, int height) = 0;
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // True while the left button, pressed on the control, is held over it.
    bool Held() const { return held_ && over_; }
    void Redraw();

  private:
    void Press();
    void Drag(bool over);
    bool Release(bool over);
    void Abandon();
    void PaintInHolder(HDC dc);

    bool held_ = false;
    bool over_ = false;
};
