#pragma once
// A display with no screen: the message loop returns at once and error boxes and copied texts
// are kept in lists, so tests can drive the forms by their entry points and read what was
// shown.
#include "platform/forms/Display.h"
#include <vector>

struct TErrorBoxRecord {
    std::string Caption;
    std::string Text;
};

class THeadlessDisplay : public TDisplay {
  public:
    void RunMessageLoop(TApplication &app) override;
    // No events ever come, so waiting for one takes the whole time.
    void ProcessMessages(double seconds) override;
    void ShowErrorBox(const std::string &caption, const std::string &text) override;
    // A fixed-pitch estimate: half the character height per character.
    TSize TextExtent(const TFont &font, const std::string &text) override;
    void CopyToClipboard(const std::string &text) override { Copied.push_back(text); }

    std::vector<TErrorBoxRecord> ErrorBoxes;
    // What was put on the clipboard, oldest first.
    std::vector<std::string> Copied;
};
