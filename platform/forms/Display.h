#pragma once
// What the forms need from whatever shows them: a message loop, the modal error box, text
// measurement and the clipboard. The screen display lives in platform/display; tests use the
// headless one.
#include "platform/forms/Font.h"
#include <string>

class TApplication;

struct TSize {
    int Width = 0;
    int Height = 0;
};

class TDisplay {
  public:
    virtual ~TDisplay() = default;
    // Shows the main form and handles events until the application terminates.
    virtual void RunMessageLoop(TApplication &app) = 0;
    // Handles the events that are waiting, waiting at most `seconds` for the first.
    virtual void ProcessMessages(double seconds) = 0;
    // Shows a modal box with a stop icon and an OK button; returns when it is closed.
    virtual void ShowErrorBox(const std::string &caption, const std::string &text) = 0;
    // The size that `text` takes on one line in `font`.
    virtual TSize TextExtent(const TFont &font, const std::string &text) = 0;
    // Puts the text on the clipboard, where other programs paste it from.
    virtual void CopyToClipboard(const std::string &text) = 0;
    // The forms may have changed: a handler has run to its end (a click's, or one of the
    // user's own changes, see TControl::UserChange), or another window became the active one.
    // A display that brings the forms over after each of its events needs nothing more; one
    // whose system runs loops of its own (a scroll bar's, while its thumb is dragged) brings
    // them over now.
    virtual void FormsChanged() {}
};
