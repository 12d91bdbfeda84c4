#include "game/Results.h"
#include "game/Board.h"
#include "platform/rtl/SysUtils.h"

TForm2 *Form2 = nullptr;
TForm3 *Form3 = nullptr;

namespace {

constexpr size_t CountTextCapacity = 3;
constexpr size_t CaptionCapacity = 10;

void SetUpResultWindow(TForm &form, const char *caption, TColor colour) {
    form.Caption = caption;
    form.Color = colour;
    form.BorderStyle = TBorderStyle::bsSizeable;
    form.Font = MakeFont("System", 13);
}

void SetUpHeading(TLabel &label, int left, int top, int width, const char *text, TColor colour) {
    label.SetBounds(left, top, width, 22);
    label.Caption = text;
    label.Font = MakeFont("Arial", 19, colour);
}

} // namespace

TForm2::TForm2() {
    SetUpResultWindow(*this, "You Win!", clWhite);
    Left = 366;
    Top = 241;
    SetOuterSize(291, 202);
    SetUpHeading(Label1, 72, 24, 137, "Congratulations!", clWindowText);
    SetUpHeading(Label2, 28, 64, 224, "You solved the problem in ", clBlack);
    SetUpHeading(Label3, 112, 100, 77, "", clWindowText);
    Button1.SetBounds(100, 144, 93, 25);
    Button1.Caption = "OK";
    // The window's one tab stop, so Enter or Space closes it as soon as it is shown.
    Button1.TabOrder = 0;
    OnActivate = [this] { FormActivate(); };
    Button1.OnClick = [this] { Button1Click(); };
}

// Rebuilt at every activation, so the window always names the last won game.
void TForm2::FormActivate() {
    const std::string count = IntToStr(Game.TurnsTaken).substr(0, CountTextCapacity);
    Label3.Caption = (count + " turns.").substr(0, CaptionCapacity);
}

void TForm2::Button1Click() { Hide(); }

TForm3::TForm3() {
    SetUpResultWindow(*this, "You Lose!", clSilver);
    Left = 317;
    Top = 132;
    SetOuterSize(275, 218);
    SetUpHeading(Label25, 84, 32, 98, "Game Over", clWindowText);
    SetUpHeading(Label26, 56, 72, 149, "The Solution was:", clBlack);
    Image1.SetBounds(60, 104, 161, 33);
    Button2.SetBounds(80, 152, 105, 29);
    Button2.Caption = "OK";
    Button2.TabOrder = 0;
    OnActivate = [this] { FormActivate(); };
    Button2.OnClick = [this] { Button2Click(); };
}

// Draws over the earlier result. The fill matters on the first activation, when it turns
// the new white picture silver like the window behind it.
void TForm3::FormActivate() {
    TCanvas &canvas = Image1.Canvas();
    canvas.Brush.Color = clSilver;
    canvas.FloodFill(10, 10, clSilver, TFillStyle::fsBorder);
    TBitmap scratch;
    for (int32_t position = 1; position <= PegCount; ++position) {
        scratch.LoadFromFile(PegPicturePath(Game.Solution[position]));
        canvas.Draw(4 + 24 * (position - 1), 4, scratch);
    }
}

void TForm3::Button2Click() { Hide(); }
