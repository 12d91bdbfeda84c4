#include "game/Help.h"

THelpful *Helpful = nullptr;

THelpful::THelpful() {
    Caption = "Help Reader";
    ClientWidth = 634;
    ClientHeight = 423;
    Left = 88;
    Top = 97;
    BorderStyle = TBorderStyle::bsSingle;
    BorderIcons = {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize};
}
