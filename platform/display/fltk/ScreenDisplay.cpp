#include "platform/display/ScreenDisplay.h"
#include "platform/display/fltk/ErrorBox.h"
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/FormWindow.h"
#include "platform/display/shared/ShowOrder.h"
#include "platform/forms/Application.h"
#include <FL/Fl.H>
#include <FL/x.H>
#include <algorithm>
#include <map>
#include <vector>

namespace {

class TFltkDisplay : public TDisplay {
  public:
    TFltkDisplay();
    ~TFltkDisplay() override;

    void RunMessageLoop(TApplication &app) override;
    void ProcessMessages(double seconds) override;
    void ShowErrorBox(const std::string &caption, const std::string &text) override;
    TSize TextExtent(const TFont &font, const std::string &text) override;
    void CopyToClipboard(const std::string &text) override;

  private:
    static int DispatchEvent(int event, Fl_Window *window);
    static int WatchFrames(void *xevent, void *);
    void NoteActivation(Fl_Window *window);
    void SyncAll();
    bool FormsMayHaveChanged();
    std::vector<TFltkFormWindow *> WindowsInShowOrder();
    TFltkFormWindow &WindowOf(TForm &form);
    void RaiseActiveWindow(bool windowShown);
    void KeepOwnedInFront();

    std::map<const TForm *, std::unique_ptr<TFltkFormWindow>> windows_;
    const TForm *raisedForm_ = nullptr;
    bool syncing_ = false;
    unsigned long syncedAfter_ = ~0ul; // the first pass always brings the forms over
};

// FLTK calls one dispatch function for every event; it has no room for an object.
TFltkDisplay *activeDisplay = nullptr;

TFltkDisplay::TFltkDisplay() {
    fl_open_display();
    activeDisplay = this;
    Fl::event_dispatch(DispatchEvent);
    Fl::add_system_handler(WatchFrames, nullptr);
}

TFltkDisplay::~TFltkDisplay() {
    Fl::remove_system_handler(WatchFrames);
    Fl::event_dispatch(nullptr);
    activeDisplay = nullptr;
}

// X reports focus that merely follows the pointer, or comes back when a menu lets go of
// the keyboard; only focus that was given to a window (by a window manager) switches
// the active window.
bool FocusGivenToWindow() {
    if (!fl_xevent || fl_xevent->type != FocusIn) return false;
    const XFocusChangeEvent &focus = fl_xevent->xfocus;
    return focus.mode == NotifyNormal && focus.detail != NotifyPointer &&
           focus.detail != NotifyPointerRoot && focus.detail != NotifyDetailNone;
}

// Every event ends with the forms brought over, so that what a handler changed shows
// before the next event is handled.
// A press that activates a window raises it before the press is handled: a menu that the
// press opens runs an event loop of its own and must open in front of the raised window.
int TFltkDisplay::DispatchEvent(int event, Fl_Window *window) {
    if (event == FL_PUSH || (event == FL_FOCUS && FocusGivenToWindow())) {
        activeDisplay->NoteActivation(window);
        activeDisplay->RaiseActiveWindow(false);
    }
    const int handled = Fl::handle_(event, window);
    activeDisplay->SyncAll();
    return handled;
}

// The window manager announces the frame it draws around a window by a property, which
// FLTK passes over; the window is placed in its frame before FLTK sees the event.
int TFltkDisplay::WatchFrames(void *xevent, void *) {
    if (auto *window = dynamic_cast<TFltkFormWindow *>(WindowWithNewFrame(xevent)))
        window->FrameChanged();
    return 0;
}

// FLTK tells no window that it became active. A press in a form's window, or the focus
// arriving there from the window manager, makes its form the active one; presses in menus
// and tooltips, and those a modal box blocks, do not.
void TFltkDisplay::NoteActivation(Fl_Window *window) {
    if (!window || Fl::grab()) return;
    Fl_Window *top = window->top_window();
    if (Fl::modal() && Fl::modal() != top) return;
    auto *formWindow = dynamic_cast<TFltkFormWindow *>(top);
    if (formWindow && formWindow->Form().Visible()) Application.ActivateForm(formWindow->Form());
}

void TFltkDisplay::RunMessageLoop(TApplication &app) {
    app.ShowMainForm();
    SyncAll();
    while (!app.Terminated()) {
        Fl::wait();
        SyncAll();
    }
    for (auto &[form, window] : windows_)
        window->hide();
    Fl::flush();
}

void TFltkDisplay::ProcessMessages(double seconds) {
    SyncAll();
    Fl::wait(seconds);
    SyncAll();
}

// A turn in which no handler ran has nothing to bring over: the programs change the forms only
// in handlers, and the user's changes reach them as handlers too (TControl::UserChange). It
// costs no more than the event itself.
bool TFltkDisplay::FormsMayHaveChanged() {
    if (!Application.InHandler() && syncedAfter_ == Application.HandlersRun()) return false;
    // A pass inside a handler (an error box's own loop) is not the last word: the handler
    // goes on after it, so the first pass after it returns must bring its changes over too.
    syncedAfter_ = Application.InHandler() ? ~0ul : Application.HandlersRun();
    return true;
}

void TFltkDisplay::SyncAll() {
    if (syncing_) return;
    if (!FormsMayHaveChanged()) {
        RaiseActiveWindow(false);
        return;
    }
    syncing_ = true;
    bool windowShown = false;
    for (TFltkFormWindow *window : WindowsInShowOrder())
        windowShown |= window->Sync();
    RaiseActiveWindow(windowShown);
    syncing_ = false;
}

// A form's window, made where missing, with the window of the form it belongs to, which is
// made first; a form that, through others, would own itself stops the chain there.
TFltkFormWindow &TFltkDisplay::WindowOf(TForm &form) {
    auto &window = windows_[&form];
    if (window) return *window;
    window = std::make_unique<TFltkFormWindow>(form);
    if (form.PopupParent) window->SetOwner(&WindowOf(*form.PopupParent));
    return *window;
}

std::vector<TFltkFormWindow *> TFltkDisplay::WindowsInShowOrder() {
    return ::WindowsInShowOrder([this](TForm &form) { return &WindowOf(form); });
}

// The active window lies in front: it is raised when it becomes active, and again when
// other windows were just shown over it; only the windows that belong to it, or to a window
// behind it, stay in front of it. Nothing is raised while a menu is open, as that would
// cover the menu, nor while the modal error box is, which must stay in sight.
void TFltkDisplay::RaiseActiveWindow(bool windowShown) {
    if (Fl::grab() || Fl::modal()) return;
    const TForm *active = Application.ActiveForm();
    const bool raise = active && (active != raisedForm_ || windowShown);
    if (raise) {
        raisedForm_ = active;
        auto found = windows_.find(active);
        if (found != windows_.end() && found->second->shown()) found->second->show();
    }
    if (raise || windowShown) KeepOwnedInFront();
}

// Without a window manager nobody else keeps a window in front of its owner: after every
// raise each one that came to lie behind its owner is put right in front of it again, owners
// before the windows they own. A window manager is told again whose each is, as an owner
// hidden and shown again has a new window on the server.
void TFltkDisplay::KeepOwnedInFront() {
    std::vector<std::pair<int, TOwnedWindow>> owned;
    for (TFltkFormWindow *window : WindowsInShowOrder()) {
        int depth = 0;
        for (TFltkFormWindow *owner = window->Owner(); owner && depth < int(windows_.size());
             owner = owner->Owner())
            ++depth;
        if (depth == 0 || !window->shown()) continue;
        window->DescribeOwnerAnew();
        owned.push_back({depth, {window, window->Owner()}});
    }
    std::stable_sort(owned.begin(), owned.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TOwnedWindow> ordered;
    ordered.reserve(owned.size());
    for (const auto &[depth, pair] : owned)
        ordered.push_back(pair);
    KeepInFrontOfOwners(ordered);
}

// The windows show what the failed handler left, behind the box.
void TFltkDisplay::ShowErrorBox(const std::string &caption, const std::string &text) {
    SyncAll();
    Fl::flush();
    RunErrorBox(caption, text);
}

TSize TFltkDisplay::TextExtent(const TFont &font, const std::string &text) {
    return MeasureText(font, text);
}

// The clipboard that pastes take from, not the selection that a middle click pastes.
void TFltkDisplay::CopyToClipboard(const std::string &text) {
    Fl::copy(text.data(), int(text.size()), 1);
}

} // namespace

std::unique_ptr<TDisplay> MakeScreenDisplay() { return std::make_unique<TFltkDisplay>(); }
