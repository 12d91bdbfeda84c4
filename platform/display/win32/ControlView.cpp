#include "platform/display/win32/ControlView.h"
#include "platform/display/win32/Gdi.h"
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Our views by their windows. A window of the system's classes has no room of ours, and
// the system's own windows (message boxes, menus) must never be taken for a view.
std::unordered_map<HWND, TWin32ControlView *> &ViewsByWindow() {
    static std::unordered_map<HWND, TWin32ControlView *> views;
    return views;
}

// What a window draws and clicks for the controls it holds with no window of their own: the
// controls in the order they were made, and the one the left button was pressed on.
struct THeldControls {
    std::vector<TPaintedView *> Views;
    TPaintedView *Pressed = nullptr;
};

std::unordered_map<HWND, THeldControls> &HeldByWindow() {
    static std::unordered_map<HWND, THeldControls> held;
    return held;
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

POINT PointOf(LPARAM lParam) { return {short(LOWORD(lParam)), short(HIWORD(lParam))}; }

bool Inside(HWND window, LPARAM lParam) {
    RECT client{};
    GetClientRect(window, &client);
    return PtInRect(&client, PointOf(lParam)) != 0;
}

RECT Intersection(const RECT &a, const RECT &b) {
    RECT both{};
    IntersectRect(&both, &a, &b);
    return both;
}

// A window that is not on screen is drawn whole when it shows, so it is not asked to redraw
// a part before: under Wine each request is a call to its server.
void RedrawPart(HWND window, const RECT &part) {
    if (!IsRectEmpty(&part) && IsWindowVisible(window)) InvalidateRect(window, &part, FALSE);
}

} // namespace

// The window itself cuts what lies outside its client area.
TViewPlace WholeWindow(HWND window, POINT origin) {
    return {window, origin, {-32768, -32768, 32767, 32767}, true};
}

TWin32ControlView::~TWin32ControlView() {
    if (window_) ViewsByWindow().erase(window_);
}

TWin32ControlView *TWin32ControlView::Of(HWND window) {
    auto found = ViewsByWindow().find(window);
    return found == ViewsByWindow().end() ? nullptr : found->second;
}

void TWin32ControlView::Create(HWND parent) {
    holder_ = parent;
    window_ = MakeWindow(parent);
    if (!window_) return;
    ViewsByWindow()[window_] = this;
}

// A control with a window of its own holds its children in it; one drawn in its holder's
// window leaves them there too, within its own box, and hides them when it is hidden.
TViewPlace TWin32ControlView::ChildPlace() {
    if (window_) return WholeWindow(window_, ChildOrigin());
    return {holder_, {placed_.left, placed_.top}, Intersection(clip_, placed_), shown_};
}

void TWin32ControlView::Sync(const TViewPlace &place) {
    SyncLook();
    const TControl &control = Control();
    const POINT origin = place.Origin;
    const RECT wanted{origin.x + control.Left, origin.y + control.Top,
                      origin.x + control.Left + WindowWidth(std::max(control.Width, 0)),
                      origin.y + control.Top + WindowHeight(std::max(control.Height, 0))};
    const bool shown = control.Visible() && place.Shown;
    if (window_)
        SyncWindow(wanted, shown);
    else
        SyncDrawn(wanted, place, shown);
}

// A window just made goes above the ones made before it, to its place, and shows, in one
// call: under Wine each call is several requests to its server.
void TWin32ControlView::SyncWindow(const RECT &wanted, bool shown) {
    if (!stacked_) {
        stacked_ = true;
        placed_ = wanted;
        shown_ = shown;
        SetWindowPos(window_, HWND_TOP, wanted.left, wanted.top, wanted.right - wanted.left,
                     wanted.bottom - wanted.top, SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : 0));
        return;
    }
    if (!EqualRect(&wanted, &placed_)) {
        placed_ = wanted;
        SetWindowPos(window_, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                     wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (Changed(shown_, shown)) ShowWindow(window_, shown_ ? SW_SHOWNA : SW_HIDE);
}

// The holder redraws where the control was and where it is now.
void TWin32ControlView::SyncDrawn(const RECT &wanted, const TViewPlace &place, bool shown) {
    if (EqualRect(&wanted, &placed_) && EqualRect(&place.Clip, &clip_) && shown == shown_) return;
    if (shown_) RedrawPart(holder_, Intersection(placed_, clip_));
    placed_ = wanted;
    clip_ = place.Clip;
    shown_ = shown;
    if (shown_) RedrawPart(holder_, Intersection(placed_, clip_));
}

bool ForwardToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (message) {
    case WM_COMMAND:
        if (TWin32ControlView *view = TWin32ControlView::Of(PointerFrom<HWND>(lParam))) {
            view->Command(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        if (TWin32ControlView *view = TWin32ControlView::Of(PointerFrom<HWND>(lParam)))
            if (HBRUSH brush = view->ControlColors(PointerFrom<HDC>(wParam))) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        return false;
    default:
        return false;
    }
}

HWND TPaintedView::MakeWindow(HWND parent) {
    if (!OwnWindow()) {
        HeldByWindow()[parent].Views.push_back(this);
        return nullptr;
    }
    RegisterPaintedClass();
    return CreateWindowExW(ExtendedStyle(), PaintedClassName, L"",
                           WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | Style(), 0, 0, 0, 0,
                           parent, nullptr, GetModuleHandleW(nullptr), this);
}

TPaintedView::~TPaintedView() {
    if (window_) HeldByWindow().erase(window_);
    auto held = HeldByWindow().find(holder_);
    if (window_ || held == HeldByWindow().end()) return;
    std::erase(held->second.Views, this);
    if (held->second.Pressed == this) held->second.Pressed = nullptr;
    if (held->second.Views.empty()) HeldByWindow().erase(held);
}

LRESULT CALLBACK TPaintedView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto *create = PointerFrom<CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *view = PointerFrom<TPaintedView *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!view) return DefWindowProcW(window, message, wParam, lParam);
    if (!view->window_) view->window_ = window;
    return view->Handle(message, wParam, lParam);
}

void TPaintedView::Redraw() {
    if (window_) {
        InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    if (shown_) RedrawPart(holder_, Intersection(placed_, clip_));
}

void TPaintedView::PaintHeld(HWND window, HDC dc, const RECT &dirty) {
    auto held = HeldByWindow().find(window);
    if (held == HeldByWindow().end()) return;
    for (TPaintedView *view : held->second.Views) {
        const RECT shown = Intersection(view->placed_, view->clip_);
        if (!view->shown_ || IsRectEmpty(&shown)) continue;
        const RECT needed = Intersection(shown, dirty);
        if (!IsRectEmpty(&needed)) view->PaintInHolder(dc);
    }
}

// The control draws in its own coordinates, cut to the part of the holder it is left.
void TPaintedView::PaintInHolder(HDC dc) {
    const int saved = SaveDC(dc);
    const RECT shown = Intersection(placed_, clip_);
    IntersectClipRect(dc, shown.left, shown.top, shown.right, shown.bottom);
    SetViewportOrgEx(dc, placed_.left, placed_.top, nullptr);
    Paint(dc, placed_.right - placed_.left, placed_.bottom - placed_.top);
    RestoreDC(dc, saved);
}

// The topmost shown control under the pointer takes a press; the one pressed takes the
// moves and the release while the holder has the mouse captured for it.
bool TPaintedView::RouteMouse(HWND window, UINT message, LPARAM lParam) {
    auto held = HeldByWindow().find(window);
    if (held == HeldByWindow().end()) return false;
    THeldControls &controls = held->second;
    const POINT point = PointOf(lParam);
    TPaintedView *pressed = controls.Pressed;
    const bool over = pressed && PtInRect(&pressed->placed_, point);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        for (auto view = controls.Views.rbegin(); view != controls.Views.rend(); ++view) {
            const RECT shown = Intersection((*view)->placed_, (*view)->clip_);
            if (!(*view)->shown_ || !PtInRect(&shown, point)) continue;
            controls.Pressed = *view;
            SetCapture(window);
            (*view)->Press();
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
        if (!pressed) return false;
        pressed->Drag(over);
        return true;
    case WM_LBUTTONUP: {
        if (!pressed) return false;
        controls.Pressed = nullptr;
        const bool clicked = pressed->Release(over);
        ReleaseCapture();
        if (clicked) pressed->Control().Click();
        return true;
    }
    case WM_CAPTURECHANGED:
        if (!pressed) return false;
        controls.Pressed = nullptr;
        pressed->Abandon();
        return true;
    default:
        return false;
    }
}

void TPaintedView::Press() {
    held_ = over_ = true;
    Redraw();
}

void TPaintedView::Drag(bool over) {
    if (held_ && Changed(over_, over)) Redraw();
}

bool TPaintedView::Release(bool over) {
    const bool clicked = Held() && over;
    held_ = over_ = false;
    Redraw();
    return clicked;
}

void TPaintedView::Abandon() {
    if (held_) Redraw();
    held_ = over_ = false;
}

LRESULT TPaintedView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT forwarded = 0;
    if (ForwardToControl(message, wParam, lParam, forwarded)) return forwarded;
    if (RouteMouse(window_, message, lParam)) return 0;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        TBufferedPaint paint(window_);
        Paint(paint.Dc(), paint.Width(), paint.Height());
        PaintHeld(window_, paint.Dc(), paint.Dirty());
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(window_);
        Press();
        return 0;
    case WM_MOUSEMOVE:
        Drag(Inside(window_, lParam));
        return 0;
    case WM_LBUTTONUP: {
        const bool clicked = Release(Inside(window_, lParam));
        ReleaseCapture();
        if (clicked) Control().Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        Abandon();
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}
