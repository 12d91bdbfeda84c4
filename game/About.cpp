#include "game/About.h"

Taboutbox *aboutbox = nullptr;

Taboutbox::Taboutbox() {
    Caption = "About Pegwyn";
    ClientWidth = 239;
    ClientHeight = 139;
    Left = 296;
    Top = 236;
    BorderStyle = TBorderStyle::bsDialog;
    BorderIcons = {TBorderIcon::biSystemMenu};
}
