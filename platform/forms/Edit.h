#pragma once
// A one-line edit box, white like every text field. The display reports each keystroke's
// result through EnterText, so a handler always reads what the user sees.
#include "platform/forms/Controls.h"
#include <string>

class TEdit : public TControl {
  public:
    explicit TEdit(TControl *parent) : TControl(parent) { Color = clWindow; }
    std::string Text;
    // The user typed, deleted or pasted, and the box shows `text` now.
    void EnterText(const std::string &text);
};
