#pragma once
// The installer's own error box, for the conditions it tests for itself. It is modeless: the
// other windows stay usable while it is open.
#include "platform/forms/Form.h"
#include <string>

namespace installer {

class TForm2 : public TForm {
  public:
    TForm2();
    TLabel Label1{this};
    TButton Button1{this};

    void Button1Click();
};

extern TForm2 *Form2;

// Shows the text in the error box; while the box is open, only its text changes.
void ShowError(const std::string &text);
// Shows the text in the error box and leads from the progress window back to the
// destination window, which ends up in front.
void ShowErrorAndReturn(const std::string &text);

} // namespace installer
