#include "game/About.h"
#include "game/Artwork.h"
#include "platform/forms/Application.h"

Taboutbox *aboutbox = nullptr;

Taboutbox::Taboutbox() {
    Caption = "About Pegwyn";
    ClientWidth = 239;
    ClientHeight = 139;
    Left = 296;
    Top = 236;
    BorderStyle = TBorderStyle::bsDialog;
    BorderIcons = {TBorderIcon::biSystemMenu};
    Font = MakeFont("MS Sans Serif", 11, clBlack);
    Image1.SetBounds(12, 28, 37, 37);
    Image1.Picture.Assign(AboutPicture());
    PlaceLabel(Label1, 16, "Pegwyn version 1.0");
    PlaceLabel(Label2, 40, "Written by the Kestrova team");
    PlaceLabel(Label3, 68, "Shareware: copy it freely");
    Button1.SetBounds(84, 104, 75, 25);
    Button1.Caption = "OK";
    Button1.TabOrder = 0;
    Button1.OnClick = [this] { Button1Click(); };
}

// A label one line high and as wide as its text, measured as the display will draw it.
void Taboutbox::PlaceLabel(TLabel &label, int top, const std::string &caption) {
    label.Caption = caption;
    label.AutoSize = true;
    const int width = Application.Display().TextExtent(EffectiveFont(), caption).Width;
    label.SetBounds(64, top, width, 13);
}

void Taboutbox::Button1Click() { aboutbox->Hide(); }
