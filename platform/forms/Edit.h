#pragma once
// A one-line edit box. The display writes each keystroke's result back into Text, so a
// handler always reads what the user sees.
#include "platform/forms/Controls.h"
#include <string>

class TEdit : public TControl {
  public:
    using TControl::TControl;
    std::string Text;
};
