#include "platform/display/win32/FormWindow.h"
#include "platform/display/shared/TabStops.h"
#include "platform/display/win32/FrameStyle.h"
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/Application.h"
#include <algorithm>
#include <vector>

namespace {

const wchar_t FormClassName[] = L"KestrovaForm";

std::unordered_map<HWND, TWin32FormWindow *> &FormsByWindow() {
    static std::unordered_map<HWND, TWin32FormWindow *> forms;
    return forms;
}

bool KeyHeld(int key) { return GetKeyState(key) < 0; }

// The program's own icon (its first icon resource) at the size asked for; none where the
// program carries no icon, so that the system shows its generic one.
HICON ResourceIcon(int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         size, size, LR_DEFAULTCOLOR));
}

// A window that can take the focus now.
bool CanFocus(HWND window) { return window && IsWindowVisible(window) && IsWindowEnabled(window); }

} // namespace

TWin32FormWindow::TWin32FormWindow(TForm &form, HWND owner) : form_(form) {
    // Every window shows the program's icon in its frame and on the task bar, unless its
    // form has an icon of its own.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = ResourceIcon(SM_CXICON);
        windowClass.hIconSm = ResourceIcon(SM_CXSMICON);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = FormClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    window_ =
        CreateWindowExW(FrameExtendedStyle(form), FormClassName, L"", FrameStyle(form), form.Left,
                        form.Top, 1, 1, owner, nullptr, GetModuleHandleW(nullptr), this);
    FormsByWindow()[window_] = this;
}

TWin32FormWindow::~TWin32FormWindow() {
    FormsByWindow().erase(window_);
    DestroyWindow(window_);
    if (icon_) DestroyIcon(icon_);
}

TWin32FormWindow *TWin32FormWindow::Holding(HWND window) {
    auto found = FormsByWindow().find(GetAncestor(window, GA_ROOT));
    return found == FormsByWindow().end() ? nullptr : found->second;
}

// The controls of a form get their windows when it is first shown, not before: a program makes
// all its forms at its start, while most of them wait hidden for a menu or a button, and making
// the windows and bringing the controls over (texts measured and wrapped) is costly, under Wine
// most of all, where each window takes several calls to its server.
bool TWin32FormWindow::Sync() {
    syncing_ = true;
    SyncFrame();
    if (form_.Visible() || !views_.empty()) SyncChildren(form_, WholeWindow(window_));
    const bool cameForward = ShowOrHide();
    syncing_ = false;
    return cameForward;
}

// Only a change made by the program moves or sizes the window, so a window that the user
// moved stays where it was put. The outer size comes from the client size the form asks
// for, with the frame, caption and menu bar around it.
void TWin32FormWindow::SyncFrame() {
    const std::wstring caption = Widen(form_.Caption);
    wchar_t shown[256] = {};
    GetWindowTextW(window_, shown, 256);
    if (caption != shown) SetWindowTextW(window_, caption.c_str());
    const bool menuChanged = menu_.Sync(window_, form_.Menu);
    SyncIcon();
    const TFrameKind kind = FrameKindOf(form_, GetMenu(window_) != nullptr);
    if (Changed(frameKind_, kind)) FitToFrame(form_, kind);
    const TFrame wanted{form_.Left,
                        form_.Top,
                        std::max(form_.ClientWidth, 1),
                        std::max(form_.ClientHeight, 1),
                        form_.BorderStyle,
                        form_.BorderIcons};
    if (!Changed(frame_, wanted) && !menuChanged) return;
    SetWindowLongPtrW(window_, GWL_STYLE, LONG_PTR(FrameStyle(form_)) | (shown_ ? WS_VISIBLE : 0));
    SetWindowLongPtrW(window_, GWL_EXSTYLE, LONG_PTR(FrameExtendedStyle(form_)));
    PlaceFrame(window_, wanted.Left, wanted.Top, wanted.ClientWidth, wanted.ClientHeight);
}

TWin32FormWindow::TFrameKind TWin32FormWindow::FrameKindOf(const TForm &form, bool menuBar) {
    return {FrameStyle(form), FrameExtendedStyle(form), menuBar};
}

// A form sized by its outer size keeps that size inside the frame the system really draws,
// menu bar included.
void TWin32FormWindow::FitToFrame(TForm &form, const TFrameKind &kind) {
    RECT extents{0, 0, 0, 0};
    const auto [style, extendedStyle, menuBar] = kind;
    AdjustWindowRectEx(&extents, style, menuBar, extendedStyle);
    form.FitFrame(extents.right - extents.left, extents.bottom - extents.top);
}

// The menu bar shows once the form's menu has items, as TFormMenu makes it.
void TWin32FormWindow::FitWithoutWindow(TForm &form, TFrameKind &fitted) {
    const bool menuBar = form.Menu && !form.Menu->Items().empty();
    if (Changed(fitted, FrameKindOf(form, menuBar))) FitToFrame(form, fitted);
}

void TWin32FormWindow::SyncIcon() {
    if (SamePicture(shownIcon_, form_.Icon)) return;
    shownIcon_ = form_.Icon;
    const HICON made = MakeIcon(shownIcon_);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
    if (icon_) DestroyIcon(icon_);
    icon_ = made;
}

void TWin32FormWindow::SyncChildren(TControl &parent, const TViewPlace &place) {
    for (TControl *child : parent.Children()) {
        TWin32ControlView &view = ViewFor(*child, place.Window);
        view.Sync(place);
        SyncChildren(*child, view.ChildPlace());
    }
}

// Windows stack in the order their controls were created: later ones lie above, and so are
// the controls drawn in the form's window drawn. The system's controls lie above those.
TWin32ControlView &TWin32FormWindow::ViewFor(TControl &control, HWND parentWindow) {
    auto &view = views_[&control];
    if (!view) {
        view = MakeView(control);
        view->Create(parentWindow);
    }
    return *view;
}

// A window shown again takes the focus at its first tab stop, as a window just made does. A
// form shown again while its window is up comes in front, as one shown anew does.
bool TWin32FormWindow::ShowOrHide() {
    if (form_.Visible() && shown_ && shownSequence_ != form_.ShowSequence()) {
        shownSequence_ = form_.ShowSequence();
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return true;
    }
    if (form_.Visible() == shown_) return false;
    shown_ = form_.Visible();
    if (shown_) {
        shownSequence_ = form_.ShowSequence();
        focus_ = nullptr;
        ShowWindow(window_, SW_SHOW);
        UpdateWindow(window_);
        return true;
    }
    ShowWindow(window_, SW_HIDE);
    return false;
}

// The user moved or sized the window: the form follows it.
void TWin32FormWindow::FollowUser() {
    if (syncing_ || !shown_ || IsIconic(window_)) return;
    RECT outer{}, client{};
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    frame_.Left = outer.left;
    frame_.Top = outer.top;
    frame_.ClientWidth = client.right;
    frame_.ClientHeight = client.bottom;
    form_.FollowScreen(outer.left, outer.top, client.right, client.bottom);
}

// The system activated the window: its form becomes the active one, and the focus goes
// back to the control that had it, or to the first tab stop.
void TWin32FormWindow::Activated(bool active) {
    if (!active) {
        HWND focused = GetFocus();
        if (focused && IsChild(window_, focused)) focus_ = focused;
        return;
    }
    if (form_.Visible()) Application.ActivateForm(form_);
    if (focus_ && IsChild(window_, focus_) && CanFocus(focus_))
        SetFocus(focus_);
    else
        FocusFirstStop();
}

void TWin32FormWindow::FocusFirstStop() {
    if (!MoveFocus(nullptr, true)) SetFocus(window_);
}

bool TWin32FormWindow::PreviewKey(const MSG &message) {
    if (message.message != WM_KEYDOWN) return false;
    if (message.wParam == VK_TAB && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU)) {
        MoveFocus(GetFocus(), !KeyHeld(VK_SHIFT));
        return true;
    }
    TWin32ControlView *view = TWin32ControlView::Of(message.hwnd);
    return view && view->PreviewKey(message.wParam);
}

// Gives the focus to the next stop after the one holding `from` (the one before it when
// going back), wrapping around at either end; from outside the stops it starts at the
// first or the last. A stop that cannot take the focus is passed over.
bool TWin32FormWindow::MoveFocus(HWND from, bool forward) {
    std::vector<HWND> stops;
    for (TControl *control : TabStops(form_)) {
        auto view = views_.find(control);
        if (view != views_.end()) stops.push_back(view->second->Window());
    }
    const int count = int(stops.size());
    const auto holding = std::find_if(stops.begin(), stops.end(), [from](HWND stop) {
        return from && (stop == from || IsChild(stop, from));
    });
    int index = holding != stops.end() ? int(holding - stops.begin()) : forward ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + (forward ? 1 : count - 1)) % count;
        if (CanFocus(stops[index])) {
            SetFocus(stops[index]);
            return true;
        }
    }
    return false;
}

void TWin32FormWindow::Paint() {
    TBufferedPaint paint(window_);
    FillBox(paint.Dc(), 0, 0, paint.Width(), paint.Height(), form_.EffectiveColor());
    TPaintedView::PaintHeld(window_, paint.Dc(), paint.Dirty());
}

LRESULT CALLBACK TWin32FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto *create = PointerFrom<CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *self = PointerFrom<TWin32FormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    if (!self->window_) self->window_ = window;
    return self->Handle(message, wParam, lParam);
}

// A close request (the close box, Alt+F4, a task bar's Close) closes the form; a window
// without a close box can only be asked from outside its frame, which on this system
// closes the main window and so ends the program.
LRESULT TWin32FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT forwarded = 0;
    if (ForwardToControl(message, wParam, lParam, forwarded)) return forwarded;
    if (TPaintedView::RouteMouse(window_, message, lParam)) return 0;
    switch (message) {
    case WM_CLOSE: {
        TForm *closing = form_.HasCloseBox() ? &form_ : Application.MainForm();
        if (closing) Application.Dispatch([closing] { closing->Close(); });
        return 0;
    }
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0)
            if (TMenuItem *item = menu_.ItemOf(LOWORD(wParam))) item->Click();
        return 0;
    case WM_ACTIVATE:
        Activated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        if (focus_ && IsChild(window_, focus_) && CanFocus(focus_)) SetFocus(focus_);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        FollowUser();
        return DefWindowProcW(window_, message, wParam, lParam);
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}
