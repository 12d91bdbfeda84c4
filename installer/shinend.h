#pragma once
// The finish window: says the suite is installed and offers to start it.
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"

namespace installer {

class Tshend : public TForm {
  public:
    Tshend();
    TMemo Memo1{this};
    TButton Button1{this};
    TButton Button2{this};

    void Button1Click();
    void Button2Click();
};

extern Tshend *shend;

} // namespace installer
