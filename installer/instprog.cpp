#include "installer/instprog.h"
#include "installer/DialogFrame.h"

namespace installer {

TForm4 *Form4 = nullptr;

TForm4::TForm4() {
    SetUpDialog(*this, "Progress...", 144, 127, 267, 79, TCloseBox::None);
    ProgressBar1.SetBounds(4, 36, 257, 37);
    ProgressBar1.Min = 0;
    ProgressBar1.Max = 100;
    ProgressBar1.Position = 0;
    Label1.SetBounds(8, 12, 0, 0);
    Label1.Caption = "Status:";
    Label2.SetBounds(48, 12, 0, 0);
    Label2.Caption = "Label2";
}

} // namespace installer
