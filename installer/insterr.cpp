#include "installer/insterr.h"
#include "installer/DialogFrame.h"
#include "installer/instprog.h"
#include "installer/shinmain.h"

namespace installer {

TForm2 *Form2 = nullptr;

TForm2::TForm2() {
    SetUpDialog(*this, "Error...", 151, 94, 294, 81, TCloseBox::Shown);
    Label1.SetBounds(8, 16, 0, 0);
    Label1.Font = LargeFont();
    Label1.Caption = "Label1";
    Button1.SetBounds(112, 52, 75, 25);
    Button1.Caption = "OK";
    Button1.TabOrder = 0;
    Button1.OnClick = [this] { Button1Click(); };
}

void TForm2::Button1Click() { Hide(); }

void ShowError(const std::string &text) {
    Form2->Label1.Caption = text;
    Form2->Show();
}

// The destination window is shown last so that it, not the error box, becomes active.
void ShowErrorAndReturn(const std::string &text) {
    ShowError(text);
    Form4->Hide();
    shstart->Show();
}

} // namespace installer
