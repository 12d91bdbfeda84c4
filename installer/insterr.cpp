#include "installer/insterr.h"
#include "installer/DialogFrame.h"
#include "installer/instprog.h"
#include "installer/shinmain.h"
#include <algorithm>

namespace installer {

TForm2 *Form2 = nullptr;

namespace {

constexpr int DesignedHeight = 81, DesignedButtonTop = 52;

// A message too long for one line wraps at the box's width, and the box grows down to hold
// it, with OK below it; a one-line message leaves the box as designed.
void FitToMessage(TForm2 &box) {
    const int lines = std::max(int(box.Label1.ShownLines().size()), 1);
    const int extra = box.Label1.ShownHeight() / lines * (lines - 1);
    box.ClientHeight = DesignedHeight + extra;
    box.Button1.Top = DesignedButtonTop + extra;
}

} // namespace

// The box stays in front of the destination window, even when that window is shown again
// after it, so that a refusal is read where it is given.
TForm2::TForm2() {
    SetUpDialog(*this, "Error...", 151, 94, 294, DesignedHeight, TCloseBox::Shown);
    PopupParent = shstart;
    Label1.SetBounds(8, 16, ClientWidth - 2 * 8, 0);
    Label1.WordWrap = true;
    Label1.Font = LargeFont();
    Label1.Caption = "Label1";
    Button1.SetBounds(112, DesignedButtonTop, 75, 25);
    Button1.Caption = "OK";
    Button1.TabOrder = 0;
    Button1.OnClick = [this] { Button1Click(); };
}

void TForm2::Button1Click() { Hide(); }

void ShowError(const std::string &text) {
    Form2->Label1.Caption = text;
    FitToMessage(*Form2);
    Form2->Show();
}

// The destination window is shown last so that it, not the error box, becomes active; the
// box still lies in front of it.
void ShowErrorAndReturn(const std::string &text) {
    ShowError(text);
    Form4->Hide();
    shstart->Show();
}

} // namespace installer
