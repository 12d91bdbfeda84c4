// The display that shows the forms as the system's own windows. Every message is handled
// by the system's loop, and every message ends with the forms brought over, so that what a
// handler changed shows before the next message is handled.
#include "platform/display/ScreenDisplay.h"
#include "platform/display/win32/FormWindow.h"
#include "platform/display/win32/Gdi.h"
#include "platform/forms/Application.h"
#include <algorithm>
#include <map>
#include <vector>

namespace {

class TWin32Display : public TDisplay {
  public:
    TWin32Display();
    ~TWin32Display() override;

    void RunMessageLoop(TApplication &app) override;
    void ProcessMessages(double seconds) override;
    void ShowErrorBox(const std::string &caption, const std::string &text) override;
    TSize TextExtent(const TFont &font, const std::string &text) override;

    void SyncAll();

  private:
    void HandleMessage(MSG &message);
    void RaiseActiveWindow();
    std::vector<TFormWindow *> WindowsInShowOrder();

    std::map<const TForm *, std::unique_ptr<TFormWindow>> windows_;
    const TForm *raisedForm_ = nullptr;
    bool syncing_ = false;
};

// The window procedures reach the display through here; a program has one.
TWin32Display *activeDisplay = nullptr;

TWin32Display::TWin32Display() { activeDisplay = this; }

TWin32Display::~TWin32Display() {
    windows_.clear();
    activeDisplay = nullptr;
}

// Keys go to the window that holds the focus: its form moves the focus on Tab, and a
// control may use a key before the system does.
void TWin32Display::HandleMessage(MSG &message) {
    TFormWindow *form = TFormWindow::Holding(message.hwnd);
    if (form && form->PreviewKey(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void TWin32Display::RunMessageLoop(TApplication &app) {
    app.ShowMainForm();
    SyncAll();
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
    const DWORD wait = seconds <= 0 ? 0 : DWORD(seconds * 1000 + 0.5);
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

void TWin32Display::SyncAll() {
    if (syncing_) return;
    syncing_ = true;
    for (TFormWindow *window : WindowsInShowOrder())
        window->Sync();
    RaiseActiveWindow();
    syncing_ = false;
}

// The forms' windows, made where missing, in the order the forms were last shown: a window
// shown activates itself, so windows shown by one handler stack as they were shown, and the
// last one shown is the active one.
std::vector<TFormWindow *> TWin32Display::WindowsInShowOrder() {
    std::vector<TFormWindow *> ordered;
    for (const auto &form : Application.Forms()) {
        auto &window = windows_[form.get()];
        if (!window) window = std::make_unique<TFormWindow>(*form);
        ordered.push_back(window.get());
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](TFormWindow *a, TFormWindow *b) {
        return a->Form().ShowSequence() < b->Form().ShowSequence();
    });
    return ordered;
}

// The active form's window lies in front and has the keyboard: it is brought there when
// the program makes another form the active one.
void TWin32Display::RaiseActiveWindow() {
    const TForm *active = Application.ActiveForm();
    if (!active || active == raisedForm_) return;
    raisedForm_ = active;
    auto found = windows_.find(active);
    if (found == windows_.end() || !IsWindowVisible(found->second->Window())) return;
    if (GetActiveWindow() != found->second->Window()) SetForegroundWindow(found->second->Window());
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
    MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL | MB_SETFOREGROUND);
}

TSize TWin32Display::TextExtent(const TFont &font, const std::string &text) {
    return MeasureText(font, text);
}

} // namespace

void SyncScreen() {
    if (activeDisplay) activeDisplay->SyncAll();
}

std::unique_ptr<TDisplay> MakeScreenDisplay() { return std::make_unique<TWin32Display>(); }
