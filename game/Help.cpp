#include "game/Help.h"
#include "game/Artwork.h"
#include "platform/forms/Application.h"

THelpful *Helpful = nullptr;

namespace {

// The text pieces' font: a 16-pixel serif, black.
TFont TextFont(bool heading) {
    TFont font = MakeFont("Times New Roman", 16, clBlack);
    font.Bold = font.Underline = heading;
    return font;
}

// A text piece shows its text and nothing else: no border, no scroll bars, no editing.
void SetUpTextPiece(TMemo &memo, bool heading) {
    memo.Font = TextFont(heading);
    memo.Border = false;
    memo.ReadOnly = true;
    memo.WordWrap = true;
}

// A text piece exactly as high as its lines, with the pitch the font's height gives.
int HeightOfLines(const TMemo &memo) { return memo.LineCount() * (2 - memo.Font->Height); }

} // namespace

THelpful::THelpful() {
    Caption = "Help Reader";
    ClientWidth = 634;
    ClientHeight = 423;
    Left = 88;
    Top = 97;
    BorderStyle = TBorderStyle::bsSingle;
    BorderIcons = {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize};
    Font = MakeFont("MS Sans Serif", 11);
    Icon = HelpIcon();
    LayOutPieces();
    OnCreate = [this] { FormCreate(); };
}

// The places the pieces have before any help is loaded, and keep if loading fails.
void THelpful::LayOutPieces() {
    ScrollBox1.SetBounds(4, 4, 629, 417);
    Memo1.SetBounds(0, 0, 609, 45);
    Image1.SetBounds(16, 44, 593, 105);
    Memo2.SetBounds(0, 148, 609, 101);
    Image2.SetBounds(160, 252, 397, 69);
    Memo3.SetBounds(0, 316, 609, 93);
    SetUpTextPiece(Memo1, true);
    SetUpTextPiece(Memo2, false);
    SetUpTextPiece(Memo3, false);
    Image1.AutoSize = Image2.AutoSize = true;
}

// The reader loads its help while it is made, hidden, before the board first shows: a file
// that fails is reported then, and start-up goes on.
void THelpful::FormCreate() { Button1Click(); }

// Loads the four help files in reading order and stacks them; a file that fails ends the
// loading there, leaving the later pieces empty at their first places.
void THelpful::Button1Click() {
    ChangeFile();
    Image1.Picture.LoadFromFile("pegwyn/pgwtite.bmp");
    Memo2.LoadFromFile("pegwyn/pgwntxt1.txt");
    Image2.Picture.LoadFromFile("pegwyn/pgwhlp1.bmp");
    Memo3.LoadFromFile("pegwyn/pgwntxt2.txt");
    AdjustSpacing();
}

// Scrolls to the top as well, so that the stacking places the pieces from the content's top.
void THelpful::ChangeFile() {
    Memo1.Clear();
    Memo2.Clear();
    Memo3.Clear();
    ScrollBox1.VertScrollBar.Position = 0;
}

// Each piece starts where the one above it ends; each text is as high as its lines.
void THelpful::AdjustSpacing() {
    Memo1.Height = HeightOfLines(Memo1);
    Image1.Top = Memo1.Height;
    Memo2.Top = Image1.Top + Image1.Height;
    Memo2.Height = HeightOfLines(Memo2);
    Image2.Top = Memo2.Top + Memo2.Height;
    Memo3.Top = Image2.Top + Image2.Height;
    Memo3.Height = HeightOfLines(Memo3);
}
