#pragma once
// A multi-line text box. The programs use it read-only, to show text the user can place
// the caret in and select but not change.
#include "platform/forms/Controls.h"
#include <string>
#include <vector>

class TMemo : public TControl {
  public:
    using TControl::TControl;

    std::vector<std::string> Lines;
    bool ReadOnly = true;
    bool WordWrap = true;
    bool Border = true;

    void Clear() { Lines.clear(); }
};
