#include "platform/forms/Application.h"
#include "platform/forms/HeadlessDisplay.h"
#include <new>

TApplication Application;

namespace {

// Counts a handler as running for exactly as long as it runs, however it ends.
class TDispatchNesting {
  public:
    explicit TDispatchNesting(int &depth) : depth_(depth) { ++depth_; }
    ~TDispatchNesting() { --depth_; }
    TDispatchNesting(const TDispatchNesting &) = delete;
    TDispatchNesting &operator=(const TDispatchNesting &) = delete;

  private:
    int &depth_;
};

} // namespace

TApplication::TApplication() : headless_(std::make_unique<THeadlessDisplay>()) {}
TApplication::~TApplication() = default;

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm &created = *form;
    forms_.push_back(std::move(form));
    if (created.OnCreate) Dispatch(created.OnCreate);
}

void TApplication::Run() {
    if (!MainForm() || terminated_) return;
    Display().RunMessageLoop(*this);
}

void TApplication::ShowMainForm() {
    if (MainForm()) Dispatch([this] { MainForm()->Show(); });
}

void TApplication::ProcessMessages(double seconds) {
    FitShownTexts();
    Display().ProcessMessages(seconds);
}

// Whatever a handler throws ends only that handler: the platform's own errors with their
// messages, running out of memory as the platform words it, any other error by its own text.
void TApplication::Dispatch(const TNotifyEvent &handler) {
    ++handlersRun_;
    {
        TDispatchNesting nesting(dispatchDepth_);
        try {
            handler();
        } catch (const Exception &error) {
            ShowException(error);
        } catch (const std::bad_alloc &) {
            ShowException(Exception(messages::OutOfMemory));
        } catch (const std::exception &error) {
            ShowException(Exception(error.what()));
        } catch (...) {
            ShowException(Exception(messages::UnknownError));
        }
    }
    if (dispatchDepth_ == 0) ActivatePending();
    FormsChanged();
}

void TApplication::FormsChanged() {
    FitShownTexts();
    if (dispatchDepth_ == 0) Display().FormsChanged();
}

// The windows show what the failed handler left, behind the box.
void TApplication::ShowException(const Exception &error) {
    FitShownTexts();
    Display().ShowErrorBox(Title, error.Message() + ".");
}

// A pass inside a handler (a long one's ProcessMessages, the error box) is not the last word:
// the handler goes on after it, so the first pass after it returns fits again.
void TApplication::FitShownTexts() {
    if (!InHandler() && fittedAfter_ == handlersRun_) return;
    fittedAfter_ = InHandler() ? ~0ul : handlersRun_;
    for (const auto &form : forms_)
        if (form->Visible()) form->FitContents();
}

// A window shown by a handler becomes active after the handler returns, as the
// activation arrives by message; its activation handler then runs in a dispatch of its
// own, so its errors never cut short the handler that showed it.
void TApplication::ActivatePending() {
    while (TForm *form = pendingActivation_) {
        pendingActivation_ = nullptr;
        if (form->Visible()) ActivateForm(*form);
    }
}

void TApplication::ActivateForm(TForm &form) {
    if (active_ == &form || !form.Visible()) return;
    active_ = &form;
    if (form.OnActivate)
        Dispatch(form.OnActivate);
    else
        FormsChanged();
}

void TApplication::FormShown(TForm &form) {
    pendingActivation_ = &form;
    if (dispatchDepth_ == 0) ActivatePending();
}

// The window that had the focus is gone: the focus falls back to the main window.
void TApplication::FormHidden(TForm &form) {
    if (pendingActivation_ == &form) pendingActivation_ = nullptr;
    if (active_ != &form) return;
    active_ = nullptr;
    if (MainForm() && MainForm() != &form && MainForm()->Visible()) FormShown(*MainForm());
}

void TApplication::SetDisplay(TDisplay *display) { display_ = display; }

TDisplay &TApplication::Display() { return display_ ? *display_ : *headless_; }

void TApplication::Reset() {
    forms_.clear();
    headless_ = std::make_unique<THeadlessDisplay>();
    display_ = nullptr;
    active_ = pendingActivation_ = nullptr;
    dispatchDepth_ = 0;
    fittedAfter_ = ~0ul;
    terminated_ = false;
    Title.clear();
}
