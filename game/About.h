#pragma once
// The about window: the game's name and version beside a small picture.
#include "platform/forms/Form.h"

class Taboutbox : public TForm {
  public:
    Taboutbox();

    TImage Image1{this};
    TLabel Label1{this};
    TLabel Label2{this};
    TLabel Label3{this};
    TButton Button1{this};

    void Button1Click();

  private:
    void PlaceLabel(TLabel &label, int top, const std::string &caption);
};

extern Taboutbox *aboutbox;
