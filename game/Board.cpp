#include "game/Board.h"
#include "game/About.h"
#include "game/Artwork.h"
#include "game/Help.h"
#include "game/Results.h"
#include "platform/forms/Application.h"
#include "platform/rtl/SysUtils.h"
#include <algorithm>

TGameState Game;
TForm1 *Form1 = nullptr;

namespace {

TCodeGenerator *CodeGenerator = nullptr;

constexpr int32_t BoardTop = 48;
constexpr int32_t FirstRowTop = 356;
constexpr int32_t RowPitch = 44;
constexpr size_t SelectedPictureCapacity = 15;

// The window y of the top of row `row`'s band; the bands are 37 high, 7 apart.
int32_t BandTop(int32_t row) { return FirstRowTop - RowPitch * (row - 1); }

// Where the entry panel goes when `row` is committed: the next row's band; the top row's
// commit leaves it where it is.
int32_t EntryRowTopAfter(int32_t row) { return BandTop(std::min(row + 1, RowCount)); }

// The y in the board picture of a committed row's pegs: 10 pixels into the band, and 12
// from row 6 up, as the board was first drawn.
int32_t RowDrawYOf(int32_t row) { return BandTop(row) - BoardTop + (row >= 6 ? 12 : 10); }

} // namespace

void CreatePegwynWindows(TCodeGenerator &codes) {
    CodeGenerator = &codes;
    Application.Title = "Pegwyn";
    Application.CreateForm(Form1);
    Application.CreateForm(Form2);
    Application.CreateForm(Form3);
    Application.CreateForm(aboutbox);
    Application.CreateForm(Helpful);
}

std::string PegPicturePath(int32_t colour) { return "pegwyn/col" + IntToStr(colour) + ".bmp"; }

TForm1::TForm1() {
    Caption = "Pegwyn";
    ClientWidth = 259;
    ClientHeight = 398;
    Left = 62;
    Top = 49;
    BorderStyle = TBorderStyle::bsSingle;
    BorderIcons = {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize};
    Color = clSilver;
    Font = MakeFont("System", 13);
    Icon = ProgramIcon();
    Menu = &MainMenu1;
    LayOutBoard();
    LayOutPalette();
    LayOutCountBoxes();
    BindHandlers();
}

void TForm1::LayOutBoard() {
    Image1.SetBounds(64, BoardTop, 149, 345);
    for (int32_t row = 1; row <= RowCount; ++row)
        Cover(row).SetBounds(64, BandTop(row), 149, 37);
    ButtonPanel.SetBounds(64, BandTop(1), 149, 37);
    for (int32_t position = 1; position <= PegCount; ++position)
        EntryPeg(position).SetBounds(4 + 24 * (position - 1), 8, 21, 21);
    Button1.SetBounds(80, 8, 117, 29);
    Button1.Caption = "Last Chance!";
    Button1.Hide();
}

void TForm1::LayOutPalette() {
    TSpeedButton *palette[] = {&SpeedButton1, &SpeedButton3, &SpeedButton5,
                               &SpeedButton6, &SpeedButton9, &SpeedButton7};
    const TColor colours[] = {clRed, clLime, clYellow, clBlue, clFuchsia, clMaroon};
    for (int i = 0; i < ColourCount; ++i) {
        palette[i]->SetBounds(228, 148 + 28 * i, 25, 25);
        palette[i]->Glyph = PaletteGlyph(colours[i]);
    }
    Panel5.SetBounds(228, 104, 25, 25);
    Panel5.Color = clWhite;
    Image25.SetBounds(4, 4, 21, 21);
}

void TForm1::LayOutCountBoxes() {
    for (int32_t row = 1; row <= RowCount; ++row) {
        const int top = BandTop(row) + 8;
        TLabel &blacks = BlacksBox(row), &whites = WhitesBox(row);
        blacks.SetBounds(4, top, 21, 21);
        whites.SetBounds(32, top, 21, 21);
        blacks.Color = clBlack;
        blacks.Font = MakeFont("System", 13, clWhite);
        whites.Color = clWhite;
        whites.Font = MakeFont("System", 13, clBlack);
        for (TLabel *box : {&blacks, &whites}) {
            box->AutoSize = false;
            box->Alignment = TAlignment::taCenter;
        }
    }
}

void TForm1::BindHandlers() {
    OnCreate = [this] { FormCreate(); };
    NewGame1.OnClick = [this] { NewGame1Click(); };
    Exit1.OnClick = [this] { Exit1Click(); };
    Details1.OnClick = [this] { Details1Click(); };
    About1.OnClick = [this] { About1Click(); };
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
    SpeedButton5.OnClick = [this] { SpeedButton5Click(); };
    SpeedButton6.OnClick = [this] { SpeedButton6Click(); };
    SpeedButton9.OnClick = [this] { SpeedButton9Click(); };
    SpeedButton7.OnClick = [this] { SpeedButton7Click(); };
    SpeedButton8.OnClick = [this] { SpeedButton8Click(); };
    SpeedButton10.OnClick = [this] { SpeedButton10Click(); };
    SpeedButton14.OnClick = [this] { SpeedButton14Click(); };
    SpeedButton11.OnClick = [this] { SpeedButton11Click(); };
    SpeedButton12.OnClick = [this] { SpeedButton12Click(); };
    SpeedButton13.OnClick = [this] { SpeedButton13Click(); };
    Panel2.OnClick = [this] { Panel2Click(); };
    Panel3.OnClick = [this] { Panel3Click(); };
    Panel4.OnClick = [this] { Panel4Click(); };
    Panel6.OnClick = [this] { Panel6Click(); };
    Panel7.OnClick = [this] { Panel7Click(); };
    Panel8.OnClick = [this] { Panel8Click(); };
    Panel9.OnClick = [this] { Panel9Click(); };
    Button1.OnClick = [this] { Button1Click(); };
}

TSpeedButton &TForm1::EntryPeg(int32_t position) {
    TSpeedButton *pegs[] = {&SpeedButton8,  &SpeedButton10, &SpeedButton14,
                            &SpeedButton11, &SpeedButton12, &SpeedButton13};
    return *pegs[position - 1];
}

TLabel &TForm1::BlacksBox(int32_t row) {
    TLabel *boxes[] = {&Label1, &Label3, &Label5, &Label7, &Label13, &Label14, &Label15, &Label16};
    return *boxes[row - 1];
}

TLabel &TForm1::WhitesBox(int32_t row) {
    TLabel *boxes[] = {&Label2, &Label4, &Label6, &Label8, &Label9, &Label10, &Label11, &Label12};
    return *boxes[row - 1];
}

TPanel &TForm1::Cover(int32_t row) {
    TPanel *covers[] = {&Panel1, &Panel2, &Panel3, &Panel4, &Panel6, &Panel7, &Panel8, &Panel9};
    return *covers[row - 1];
}

TControl &TForm1::CommitControl(int32_t row) {
    if (row == RowCount) return Button1;
    return Cover(row + 1);
}

void TForm1::FormCreate() { NewGame(); }
void TForm1::NewGame1Click() { NewGame(); }
void TForm1::Exit1Click() { Application.Terminate(); }
void TForm1::Details1Click() { Helpful->Show(); }
void TForm1::About1Click() { aboutbox->Show(); }

// The entry panel and the state are reset before any picture is read, so a missing
// picture still leaves a fresh game in row 1.
void TForm1::NewGame() {
    ButtonPanel.Top = BandTop(1);
    EntryRowTop = BandTop(1);
    ::NewGame(Game, *CodeGenerator);
    gcol();
    TCanvas &board = Image1.Canvas();
    board.Brush.Color = clSilver;
    board.FillRect({0, 0, 213, 393});
    ButtonPanel.Show();
    for (int32_t row = 1; row < RowCount; ++row)
        CommitControl(row).Show();
    Button1.Hide();
    for (int32_t row = 1; row <= RowCount; ++row) {
        BlacksBox(row).Caption.clear();
        WhitesBox(row).Caption.clear();
    }
    for (int32_t position = 1; position <= PegCount; ++position)
        EntryPeg(position).Glyph.LoadFromFile(PegPicturePath(EmptyHole));
}

// Reads the picture afresh each time, so a replaced file shows at once.
void TForm1::gcol() {
    SelectedPicture = PegPicturePath(Game.SelectedColour).substr(0, SelectedPictureCapacity);
    Image25.Picture.LoadFromFile(SelectedPicture);
}

void TForm1::ChooseColourAndShow(int32_t colour) {
    ChooseColour(Game, colour);
    gcol();
}

void TForm1::SpeedButton1Click() { ChooseColourAndShow(1); }
void TForm1::SpeedButton3Click() { ChooseColourAndShow(2); }
void TForm1::SpeedButton5Click() { ChooseColourAndShow(3); }
void TForm1::SpeedButton6Click() { ChooseColourAndShow(4); }
void TForm1::SpeedButton9Click() { ChooseColourAndShow(5); }
void TForm1::SpeedButton7Click() { ChooseColourAndShow(6); }

void TForm1::PlacePegAndShow(int32_t position) {
    PlacePeg(Game, position);
    EntryPeg(position).Glyph.LoadFromFile(SelectedPicture);
}

void TForm1::SpeedButton8Click() { PlacePegAndShow(1); }
void TForm1::SpeedButton10Click() { PlacePegAndShow(2); }
void TForm1::SpeedButton14Click() { PlacePegAndShow(3); }
void TForm1::SpeedButton11Click() { PlacePegAndShow(4); }
void TForm1::SpeedButton12Click() { PlacePegAndShow(5); }
void TForm1::SpeedButton13Click() { PlacePegAndShow(6); }

// The cover right above the entry row commits it; rows 1 to 7 share this.
void TForm1::CommitRowByCover(int32_t row) {
    if (!CommitAccepted(Game, row)) return;
    EntryRowTop = EntryRowTopAfter(row);
    RowDrawY = RowDrawYOf(row);
    if (row == 1) Cover(1).Hide();
    CommitControl(row).Hide();
    if (row == RowCount - 1) Button1.Show();
    EndOfTurn();
}

void TForm1::Panel2Click() { CommitRowByCover(1); }
void TForm1::Panel3Click() { CommitRowByCover(2); }
void TForm1::Panel4Click() { CommitRowByCover(3); }
void TForm1::Panel6Click() { CommitRowByCover(4); }
void TForm1::Panel7Click() { CommitRowByCover(5); }
void TForm1::Panel8Click() { CommitRowByCover(6); }
void TForm1::Panel9Click() { CommitRowByCover(7); }

void TForm1::Button1Click() {
    if (!CommitAccepted(Game, RowCount)) return;
    RowDrawY = RowDrawYOf(RowCount);
    EndOfTurn();
    Button1.Hide();
    if (Game.Blacks != PegCount) Form3->Show();
}

// Draws the row's pegs first and scores it after, so a picture that cannot be read
// leaves the row unscored and the turn where it was.
void TForm1::EndOfTurn() {
    const int32_t row = Game.Turn;
    TBitmap scratch;
    ButtonPanel.Top = EntryRowTop;
    if (row == RowCount) ButtonPanel.Hide();
    for (int32_t position = 1; position <= PegCount; ++position) {
        scratch.LoadFromFile(PegPicturePath(Game.Guess[position]));
        Image1.Canvas().Draw(PegLeft(6, position), RowDrawY, scratch);
    }
    const TCommitResult result = ScoreCommit(Game, row);
    BlacksBox(row).Caption = IntToStr(result.Blacks);
    WhitesBox(row).Caption = IntToStr(result.Whites);
    if (!result.Won) return;
    ButtonPanel.Hide();
    Button1.Hide();
    for (int32_t commitRow = 1; commitRow < RowCount; ++commitRow)
        CommitControl(commitRow).Hide();
    Form2->Show();
}
