#pragma once
// The about window: the game's name and version beside a small picture.
#include "platform/forms/Form.h"

class Taboutbox : public TForm {
  public:
    Taboutbox();
};

extern Taboutbox *aboutbox;
