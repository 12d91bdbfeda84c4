#pragma once
// The result windows: the win window names the row on which the code was broken, the
// lose window shows the code. Each fills itself in whenever it becomes active.
#include "platform/forms/Form.h"

class TForm2 : public TForm {
  public:
    TForm2();
    TLabel Label1{this};
    TLabel Label2{this};
    TLabel Label3{this};
    TButton Button1{this};

    void FormActivate();
    void Button1Click();
};

class TForm3 : public TForm {
  public:
    TForm3();
    TLabel Label25{this};
    TLabel Label26{this};
    TImage Image1{this};
    TButton Button2{this};

    void FormActivate();
    void Button2Click();
};

extern TForm2 *Form2;
extern TForm3 *Form3;
