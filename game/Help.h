#pragma once
// The help reader: the game's instructions, a title picture, a first text, an illustration
// and a second text, read from the game's folder once at start-up and stacked one under
// the other in a scrolling area.
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ScrollBox.h"

class THelpful : public TForm {
  public:
    THelpful();

    TScrollBox ScrollBox1{this};
    TMemo Memo1{&ScrollBox1};
    TImage Image1{&ScrollBox1};
    TMemo Memo2{&ScrollBox1};
    TImage Image2{&ScrollBox1};
    TMemo Memo3{&ScrollBox1};

    void FormCreate();
    void Button1Click();
    void ChangeFile();
    void AdjustSpacing();

  private:
    void LayOutPieces();
};

extern THelpful *Helpful;
