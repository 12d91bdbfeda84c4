#pragma once
// How one control is mirrored on screen: the system window that shows it, and the step that
// brings the control's state over after each event. The system's own controls (push
// buttons, edit boxes, combo boxes) are windows of the system's classes; the rest are
// windows of our own class that draw the control from its state with GDI.
// Each kind of control has a view class of its own, made in one place (ViewRegistry).
#include "platform/display/shared/Changes.h"
#include "platform/display/win32/Win32.h"
#include "platform/forms/Controls.h"

class TWin32ControlView {
  public:
    explicit TWin32ControlView(TControl &control) : control_(control) {}
    virtual ~TWin32ControlView();
    TWin32ControlView(const TWin32ControlView &) = delete;
    TWin32ControlView &operator=(const TWin32ControlView &) = delete;

    TControl &Control() const { return control_; }
    HWND Window() const { return window_; }
    // Makes the control's window inside `parent`, hidden, above the windows made before it.
    void Create(HWND parent);
    // The window that holds the windows of the control's children.
    virtual HWND ChildParent() { return window_; }
    // Where the children's (0, 0) lies in that window's client area.
    virtual POINT ChildOrigin() { return {0, 0}; }

    // Brings the look, then place, size and visibility over, with the control's (0, 0) at
    // `origin` in its parent window.
    void Sync(POINT origin);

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
    // Makes the system window; `Create` registers and places it.
    virtual HWND MakeWindow(HWND parent) = 0;
    // Brings the look over (caption, font, colours, picture). It runs before the control is
    // placed, so a control that takes the size of its content can set that size here.
    virtual void SyncLook() {}
    // The size of the window for a control of that size.
    virtual int WindowWidth(int width) const { return width; }
    virtual int WindowHeight(int height) const { return height; }
    HWND window_ = nullptr;

  private:
    TControl &control_;
    RECT placed_{-1, -1, -1, -1};
    bool shown_ = false;
};

// The messages a parent window passes on to the control that sent them (notifications
// and colour requests); true when it was one of those and `result` holds the answer.
bool ForwardToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

// A control drawn by the forms: a window of our own class, drawn through a buffer, that
// turns a press and a release of the left button inside it into a click.
class TPaintedView : public TWin32ControlView {
  public:
    using TWin32ControlView::TWin32ControlView;
    // The window procedure of our class, which hands each message to the window's view.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  protected:
    HWND MakeWindow(HWND parent) override;
    // Extra window styles of the kind (scroll bar, frame).
    virtual DWORD Style() const { return 0; }
    virtual DWORD ExtendedStyle() const { return 0; }
    // Draws the control into `dc`, whose (0, 0) is the client area's top-left.
    virtual void Paint(HDC dc, int width, int height) = 0;
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // True while the left button, pressed on the control, is held over it.
    bool Held() const { return held_ && over_; }
    void Redraw();

  private:
    bool held_ = false;
    bool over_ = false;
};

// Brings every form over to the screen now. The display does it after each message; a view
// calls it for changes made while the system runs a loop of its own (a dragged thumb).
void SyncScreen();
