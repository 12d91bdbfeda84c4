#pragma once
// The help reader: the game's instructions, stacked in a scrolling area.
#include "platform/forms/Form.h"

class THelpful : public TForm {
  public:
    THelpful();
};

extern THelpful *Helpful;
