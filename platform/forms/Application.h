#pragma once
// The application object: its title, its windows in the order they were created, the
// message loop, and the one place where a handler's error is caught and shown.
#include "platform/forms/Display.h"
#include "platform/forms/Form.h"
#include "platform/rtl/Exception.h"
#include <memory>
#include <string>
#include <vector>

class TApplication {
  public:
    TApplication();
    ~TApplication();

    std::string Title;

    void Initialize() {}
    // Creates a window, hidden, and runs its creation handler; the first window created
    // becomes the main window. An error in the creation handler is shown in the error box
    // and the window is created all the same.
    template <class Form> void CreateForm(Form *&instance) {
        auto form = std::make_unique<Form>();
        instance = form.get();
        Adopt(std::move(form));
    }
    // Shows the main window and runs the message loop until Terminate.
    void Run();
    // Asks the message loop to end; the program ends once the current handler returns.
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // Lets the display handle waiting events while a long handler works, waiting at
    // most `seconds` for one.
    void ProcessMessages(double seconds = 0);

    TForm *MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    TForm *ActiveForm() const { return active_; }
    const std::vector<std::unique_ptr<TForm>> &Forms() const { return forms_; }

    // Runs an event handler. A platform error ends the handler and is shown in the
    // default error box; windows shown by the handler are activated once it returns, the
    // shown windows' controls are fitted to their content, and the display is told
    // that the forms may have changed (TDisplay::FormsChanged).
    void Dispatch(const TNotifyEvent &handler);
    // The programs change their windows only in handlers: a display that has shown the
    // forms after this many handlers, and is not inside one, has nothing new to show.
    unsigned long HandlersRun() const { return handlersRun_; }
    bool InHandler() const { return dispatchDepth_ > 0; }
    // The default error box: the message and a full stop, under the application title.
    void ShowException(const Exception &error);
    // The user moved the focus into a window (or a window was shown): it becomes the
    // active window and its activation handler runs, once per switch.
    void ActivateForm(TForm &form);

    void SetDisplay(TDisplay *display);
    TDisplay &Display();

    // Called by TForm when its visibility changes.
    void FormShown(TForm &form);
    void FormHidden(TForm &form);
    void ShowMainForm();

    // Drops every window and all state, for the next test.
    void Reset();

  private:
    void Adopt(std::unique_ptr<TForm> form);
    void ActivatePending();
    // What the handlers changed is ready to be shown: the labels are fitted, and the display
    // is told once no handler runs any more.
    void FormsChanged();
    // Fits the shown windows' controls to their content (TControl::FitContents: auto-sized
    // labels to their texts, scroll positions to their ranges), before the display takes the
    // forms over: unless no handler ran since the last time, outside any handler. A hidden
    // window's are fitted once it is shown, so that no font is opened for a window nobody sees.
    void FitShownTexts();

    std::vector<std::unique_ptr<TForm>> forms_;
    std::unique_ptr<TDisplay> headless_;
    TDisplay *display_ = nullptr;
    TForm *active_ = nullptr;
    TForm *pendingActivation_ = nullptr;
    int dispatchDepth_ = 0;
    unsigned long handlersRun_ = 0;
    unsigned long fittedAfter_ = ~0ul; // the first time always fits
    bool terminated_ = false;
};

extern TApplication Application;
