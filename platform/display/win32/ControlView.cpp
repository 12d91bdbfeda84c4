#include "platform/display/win32/ControlView.h"
#include "platform/display/win32/Gdi.h"
#include <algorithm>
#include <unordered_map>

namespace {

// Our views by their windows. A window of the system's classes has no room of ours, and
// the system's own windows (message boxes, menus) must never be taken for a view.
std::unordered_map<HWND, TWin32ControlView *> &ViewsByWindow() {
    static std::unordered_map<HWND, TWin32ControlView *> views;
    return views;
}

const wchar_t PaintedClassName[] = L"KestrovaControl";

void RegisterPaintedClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = TPaintedView::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = PaintedClassName;
    RegisterClassW(&windowClass);
    registered = true;
}

bool Inside(HWND window, LPARAM lParam) {
    RECT client{};
    GetClientRect(window, &client);
    const POINT point{short(LOWORD(lParam)), short(HIWORD(lParam))};
    return PtInRect(&client, point) != 0;
}

} // namespace

TWin32ControlView::~TWin32ControlView() { ViewsByWindow().erase(window_); }

TWin32ControlView *TWin32ControlView::Of(HWND window) {
    auto found = ViewsByWindow().find(window);
    return found == ViewsByWindow().end() ? nullptr : found->second;
}

void TWin32ControlView::Create(HWND parent) {
    window_ = MakeWindow(parent);
    ViewsByWindow()[window_] = this;
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWin32ControlView::Sync(POINT origin) {
    SyncLook();
    const TControl &control = Control();
    const RECT wanted{origin.x + control.Left, origin.y + control.Top,
                      origin.x + control.Left + WindowWidth(std::max(control.Width, 0)),
                      origin.y + control.Top + WindowHeight(std::max(control.Height, 0))};
    if (!EqualRect(&wanted, &placed_)) {
        placed_ = wanted;
        SetWindowPos(window_, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                     wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (control.Visible() != shown_) {
        shown_ = control.Visible();
        ShowWindow(window_, shown_ ? SW_SHOWNA : SW_HIDE);
    }
}

bool ForwardToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (message) {
    case WM_COMMAND:
        if (TWin32ControlView *view = TWin32ControlView::Of(reinterpret_cast<HWND>(lParam))) {
            view->Command(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        if (TWin32ControlView *view = TWin32ControlView::Of(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = view->ControlColors(reinterpret_cast<HDC>(wParam))) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        return false;
    default:
        return false;
    }
}

HWND TPaintedView::MakeWindow(HWND parent) {
    RegisterPaintedClass();
    return CreateWindowExW(ExtendedStyle(), PaintedClassName, L"",
                           WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | Style(), 0, 0, 0, 0,
                           parent, nullptr, GetModuleHandleW(nullptr), this);
}

LRESULT CALLBACK TPaintedView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *view = reinterpret_cast<TPaintedView *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!view) return DefWindowProcW(window, message, wParam, lParam);
    if (!view->window_) view->window_ = window;
    return view->Handle(message, wParam, lParam);
}

void TPaintedView::Redraw() { InvalidateRect(window_, nullptr, FALSE); }

LRESULT TPaintedView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT forwarded = 0;
    if (ForwardToControl(message, wParam, lParam, forwarded)) return forwarded;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        TBufferedPaint paint(window_);
        Paint(paint.Dc(), paint.Width(), paint.Height());
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(window_);
        held_ = over_ = true;
        Redraw();
        return 0;
    case WM_MOUSEMOVE:
        if (held_ && Changed(over_, Inside(window_, lParam))) Redraw();
        return 0;
    case WM_LBUTTONUP: {
        const bool clicked = Held() && Inside(window_, lParam);
        held_ = over_ = false;
        ReleaseCapture();
        Redraw();
        if (clicked) Control().Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (held_) Redraw();
        held_ = over_ = false;
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}
