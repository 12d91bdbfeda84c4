#pragma once
// The board window: the main window of Pegwyn, with the eight rows, the palette, the
// entry row and the count boxes. It turns clicks into moves of the game state.
#include "game/BoardState.h"
#include "platform/forms/Form.h"
#include <array>
#include <string>

// The game in play; the board and the result windows reach it directly.
extern TGameState Game;

// Where the picture of a peg colour is read from, relative to the current folder;
// EmptyHole is the picture of a hole without a peg.
constexpr int32_t EmptyHole = 7;
std::string PegPicturePath(int32_t colour);

class TForm1 : public TForm {
  public:
    TForm1();

    TImage Image1{this};
    TPanel Panel1{this};
    TPanel Panel2{this};
    TPanel Panel3{this};
    TPanel Panel4{this};
    TPanel Panel6{this};
    TPanel Panel7{this};
    TPanel Panel8{this};
    TPanel Panel9{this};
    TPanel ButtonPanel{this};
    TSpeedButton SpeedButton8{&ButtonPanel};
    TSpeedButton SpeedButton10{&ButtonPanel};
    TSpeedButton SpeedButton14{&ButtonPanel};
    TSpeedButton SpeedButton11{&ButtonPanel};
    TSpeedButton SpeedButton12{&ButtonPanel};
    TSpeedButton SpeedButton13{&ButtonPanel};
    TButton Button1{this};
    TSpeedButton SpeedButton1{this};
    TSpeedButton SpeedButton3{this};
    TSpeedButton SpeedButton5{this};
    TSpeedButton SpeedButton6{this};
    TSpeedButton SpeedButton9{this};
    TSpeedButton SpeedButton7{this};
    TPanel Panel5{this};
    TImage Image25{&Panel5};
    TLabel Label1{this}, Label2{this}, Label3{this}, Label4{this};
    TLabel Label5{this}, Label6{this}, Label7{this}, Label8{this};
    TLabel Label9{this}, Label10{this}, Label11{this}, Label12{this};
    TLabel Label13{this}, Label14{this}, Label15{this}, Label16{this};
    TMainMenu MainMenu1;
    TMenuItem Game1{MainMenu1, "Game"};
    TMenuItem NewGame1{Game1, "New"};
    TMenuItem N1{Game1, "-"};
    TMenuItem Exit1{Game1, "Exit"};
    TMenuItem Help1{MainMenu1, "Help"};
    TMenuItem Details1{Help1, "Details..."};
    TMenuItem About1{Help1, "About..."};

    // The path of the selected colour's picture, at most 15 characters.
    std::string SelectedPicture;
    // The window y the entry panel moves to when a row is committed.
    int32_t EntryRowTop = 0;
    // The y in the board picture at which the committed row's pegs are drawn.
    int32_t RowDrawY = 0;

    void FormCreate();
    void NewGame1Click();
    void Exit1Click();
    void Details1Click();
    void About1Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton9Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton10Click();
    void SpeedButton14Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void Panel2Click();
    void Panel3Click();
    void Panel4Click();
    void Panel6Click();
    void Panel7Click();
    void Panel8Click();
    void Panel9Click();
    void Button1Click();

    void NewGame();
    void gcol();
    void EndOfTurn();

    // The entry peg at each position 1..6, and the blacks and whites boxes of each row.
    TSpeedButton &EntryPeg(int32_t position);
    TLabel &BlacksBox(int32_t row);
    TLabel &WhitesBox(int32_t row);
    // The panel over each row's band, and the control that commits each row: the cover
    // right above it, and "Last Chance!" for the top row.
    TPanel &Cover(int32_t row);
    TControl &CommitControl(int32_t row);

  private:
    void LayOutBoard();
    void LayOutPalette();
    void LayOutCountBoxes();
    void BindHandlers();
    void ChooseColourAndShow(int32_t colour);
    void PlacePegAndShow(int32_t position);
    void CommitRowByCover(int32_t row);
};

extern TForm1 *Form1;

// The program's start-up before its message loop: the application title, then the five
// windows, hidden, in their fixed order; the board, created first, is the main window.
// Every new game draws its code from `codes`, which must outlive the windows.
void CreatePegwynWindows(TCodeGenerator &codes);
