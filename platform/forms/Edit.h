#pragma once
// A one-line edit box, white like every text field. The display writes each keystroke's
// result back into Text, so a handler always reads what the user sees.
#include "platform/forms/Controls.h"
#include <string>

class TEdit : public TControl {
  public:
    explicit TEdit(TControl *parent) : TControl(parent) { Color = clWindow; }
    std::string Text;
};
