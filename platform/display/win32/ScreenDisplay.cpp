// The display that shows the forms as the system's own windows. Every message is handled
// by the system's loop, and every message ends with the forms brought over, so that what a
// handler changed shows before the next message is handled.
#include "platform/display/ScreenDisplay.h"
#include "platform/display/shared/ShowOrder.h"
#include "platform/display/win32/FormWindow.h"
#include "platform/display/win32/Gdi.h"
#include "platform/forms/Application.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

class TWin32Display : public TDisplay {
  public:
    ~TWin32Display() override { windows_.clear(); }

    void RunMessageLoop(TApplication &app) override;
    void ProcessMessages(double seconds) override;
    void ShowErrorBox(const std::string &caption, const std::string &text) override;
    TSize TextExtent(const TFont &font, const std::string &text) override;
    void CopyToClipboard(const std::string &text) override;
    void FormsChanged() override;

  private:
    void SyncAll();
    void HandleMessage(MSG &message);
    HWND RaiseActiveWindow();
    void KeepOwnedInFront(const std::set<HWND> &cameForward);
    std::vector<TWin32FormWindow *> WindowsInShowOrder();
    TWin32FormWindow &WindowOf(TForm &form);

    std::map<const TForm *, std::unique_ptr<TWin32FormWindow>> windows_;
    std::set<const TForm *> making_;
    std::map<const TForm *, TWin32FormWindow::TFrameKind> unmadeFrames_;
    const TForm *raisedForm_ = nullptr;
    bool syncing_ = false;
    // Set once the loop's first pass has shown the main window.
    bool loopRunning_ = false;
};

// Keys go to the window that holds the focus: its form moves the focus on Tab, and a
// control may use a key before the system does.
void TWin32Display::HandleMessage(MSG &message) {
    TWin32FormWindow *form = TWin32FormWindow::Holding(message.hwnd);
    if (form && form->PreviewKey(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void TWin32Display::RunMessageLoop(TApplication &app) {
    app.ShowMainForm();
    SyncAll();
    loopRunning_ = true;
    MSG message{};
    while (!app.Terminated() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        HandleMessage(message);
        SyncAll();
    }
    for (auto &[form, window] : windows_)
        ShowWindow(window->Window(), SW_HIDE);
}

void TWin32Display::ProcessMessages(double seconds) {
    SyncAll();
    const DWORD wait = seconds <= 0 ? 0 : DWORD(std::llround(seconds * 1000));
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        HandleMessage(message);
        SyncAll();
    }
    SyncAll();
}

// The system runs loops of its own (a scroll bar's while its thumb is dragged, a window's
// while it is moved), in which the display's loop brings nothing over: what a handler changed
// there is brought over at once. Before the first show the loop's first pass brings it all.
void TWin32Display::FormsChanged() {
    if (loopRunning_) SyncAll();
}

void TWin32Display::SyncAll() {
    if (syncing_) return;
    syncing_ = true;
    std::set<HWND> cameForward;
    for (TWin32FormWindow *window : WindowsInShowOrder())
        if (window->Sync()) cameForward.insert(window->Window());
    cameForward.insert(RaiseActiveWindow());
    KeepOwnedInFront(cameForward);
    syncing_ = false;
}

// A window shown activates itself, so the last one shown in this order is the active one.
// Only a form that has been shown has a window (with the forms it belongs to): a program
// makes all its forms at its start, while most wait hidden for a menu or a button, and under
// Wine each window costs tens of calls to its server before the first window can show. A
// form with no window still has its client size fitted to the frame it will have.
std::vector<TWin32FormWindow *> TWin32Display::WindowsInShowOrder() {
    return ::WindowsInShowOrder([this](TForm &form) -> TWin32FormWindow * {
        if (form.Visible() || windows_.count(&form)) return &WindowOf(form);
        TWin32FormWindow::FitWithoutWindow(form, unmadeFrames_[&form]);
        return nullptr;
    });
}

// A form's window, made where missing. The window of a form that belongs to another is made
// owned by that form's window, which the system then always keeps behind it; a form that,
// through others, would own itself is owned by none.
TWin32FormWindow &TWin32Display::WindowOf(TForm &form) {
    auto &window = windows_[&form];
    if (window) return *window;
    making_.insert(&form);
    TForm *parent = form.PopupParent;
    const HWND owner = parent && !making_.count(parent) ? WindowOf(*parent).Window() : nullptr;
    window = std::make_unique<TWin32FormWindow>(form, owner);
    making_.erase(&form);
    return *window;
}

// The active form's window lies in front and has the keyboard: it is brought there when
// the program makes another form the active one.
HWND TWin32Display::RaiseActiveWindow() {
    const TForm *active = Application.ActiveForm();
    if (!active || active == raisedForm_) return nullptr;
    raisedForm_ = active;
    auto found = windows_.find(active);
    if (found == windows_.end() || !IsWindowVisible(found->second->Window())) return nullptr;
    if (GetActiveWindow() == found->second->Window()) return nullptr;
    SetForegroundWindow(found->second->Window());
    return found->second->Window();
}

// Whether `upper` lies in front of `lower` among the top-level windows.
bool LiesInFront(HWND upper, HWND lower) {
    for (HWND window = GetWindow(lower, GW_HWNDPREV); window;
         window = GetWindow(window, GW_HWNDPREV))
        if (window == upper) return true;
    return false;
}

// The system keeps an owned window in front of its owner, and so does Wine in its own order
// of the windows; but with no window manager the owner shows in front on the screen when it
// is clicked, or shown or raised after the window it owns. So each shown window that came to
// lie behind its owner is put right in front of the owner again, and one that lies in front
// of it while its owner has just come forward is shown anew, which brings it forward on the
// screen too.
void TWin32Display::KeepOwnedInFront(const std::set<HWND> &cameForward) {
    for (TWin32FormWindow *window : WindowsInShowOrder()) {
        const HWND owned = window->Window(), owner = GetWindow(owned, GW_OWNER);
        if (!owner || !IsWindowVisible(owned) || !IsWindowVisible(owner)) continue;
        if (LiesInFront(owned, owner)) {
            if (!cameForward.count(owner)) continue;
            ShowWindow(owned, SW_HIDE);
            ShowWindow(owned, SW_SHOWNA);
        } else {
            const HWND above = GetWindow(owner, GW_HWNDPREV);
            SetWindowPos(owned, above ? above : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
    }
}

// The system's message box breaks a line only between words and grows as wide as a word
// that does not fit, so a long path made a box wider than the screen. It is given the text
// already broken at two fifths of the work area's width, measured in the font it writes
// with, narrower than the lines it breaks itself, so that it lies wholly on the screen with
// the lines as given.
std::string BrokenForMessageBox(const std::string &text) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    const bool known = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const HFONT font = known ? CreateFontIndirectW(&metrics.lfMessageFont) : nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous =
        SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const std::vector<std::string> lines =
        WrapText(text, std::max(int(area.right - area.left) * 2 / 5, 1),
                 [dc](std::string_view line) { return LineWidth(line, TGdiMetrics(dc)); });
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (font) DeleteObject(font);
    std::string broken;
    for (size_t i = 0; i < lines.size(); ++i)
        broken += (i ? "\n" : "") + lines[i];
    return broken;
}

// The system's message box with the stop icon. Task-modal, it disables every window of the
// program while it is open; the windows show what the failed handler left, behind it.
void TWin32Display::ShowErrorBox(const std::string &caption, const std::string &text) {
    SyncAll();
    const TForm *active = Application.ActiveForm();
    auto found = windows_.find(active);
    HWND owner = found != windows_.end() && IsWindowVisible(found->second->Window())
                     ? found->second->Window()
                     : nullptr;
    MessageBoxW(owner, Widen(BrokenForMessageBox(text)).c_str(), Widen(caption).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL | MB_SETFOREGROUND);
}

TSize TWin32Display::TextExtent(const TFont &font, const std::string &text) {
    return MeasureText(font, text);
}

// The text goes on the clipboard as the system's Unicode text, owned by the active window (the
// system takes no data from a clipboard that nobody owns).
void TWin32Display::CopyToClipboard(const std::string &text) {
    const std::wstring wide = Widen(text);
    if (!OpenClipboard(GetActiveWindow())) return;
    EmptyClipboard();
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t *>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

} // namespace

std::unique_ptr<TDisplay> MakeScreenDisplay() { return std::make_unique<TWin32Display>(); }
