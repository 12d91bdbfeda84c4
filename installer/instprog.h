#pragma once
// The progress window: a status text and a bar from 0 to 100. It has no buttons; it goes
// away only when the installation hides it.
#include "platform/forms/Form.h"
#include "platform/forms/ProgressBar.h"

namespace installer {

class TForm4 : public TForm {
  public:
    TForm4();
    TProgressBar ProgressBar1{this};
    TLabel Label1{this};
    TLabel Label2{this};
};

extern TForm4 *Form4;

} // namespace installer
