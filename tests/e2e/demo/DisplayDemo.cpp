// A demo of the screen display for its end-to-end test: one window with every kind of
// control the display draws, a menu that opens a second window, and a handler that fails.
// Each activation and each click is written to standard output, so the test can tell
// what the program saw.
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ScrollBox.h"
#include "platform/rtl/Exception.h"
#include <iostream>

namespace {

void Report(const std::string &line) { std::cout << line << std::endl; }

// A 16 x 16 glyph in one colour with its four corners in another, which the speed button
// must leave transparent, as the bottom-left pixel has that colour.
TBitmap CornerGlyph(TColor fill, TColor corners) {
    TBitmap glyph(16, 16, fill);
    for (int y : {0, 15})
        for (int x : {0, 15})
            glyph.SetPixel(x, y, corners);
    return glyph;
}

TBitmap DemoIcon() {
    TBitmap icon(32, 32, clYellow);
    icon.Canvas().Brush.Color = clRed;
    icon.Canvas().FillRect({8, 8, 24, 24});
    return icon;
}

class TSecondForm : public TForm {
  public:
    TSecondForm() {
        Caption = "Second Window";
        Left = 420, Top = 60, ClientWidth = 200, ClientHeight = 100;
        BorderStyle = TBorderStyle::bsDialog;
        Color = clWhite;
        Label1.Caption = "Second";
        Label1.SetBounds(10, 10, 0, 0);
        Button1.Caption = "OK";
        Button1.SetBounds(60, 60, 75, 25);
        Button1.OnClick = [this] { Hide(); };
        OnActivate = [] { Report("activate Second Window"); };
    }
    TLabel Label1{this};
    TButton Button1{this};
};

TSecondForm *SecondForm = nullptr;

// A dialog sized by its outer size, lying partly under the second window, with a memo
// whose text holds a tab and a scroll box in its sunken edge.
class TOuterForm : public TForm {
  public:
    TOuterForm() {
        Caption = "Outer Window";
        Left = 560, Top = 120;
        BorderStyle = TBorderStyle::bsDialog;
        SetOuterSize(220, 140);
        Color = clYellow;
        Memo1.SetBounds(10, 50, 150, 20);
        Memo1.Font = MakeFont("MS Sans Serif", 11, clBlack);
        Memo1.Lines = {"a\tb"};
        ScrollBox1.SetBounds(10, 75, 100, 35);
        OnActivate = [] { Report("activate Outer Window"); };
    }
    TMemo Memo1{this};
    TScrollBox ScrollBox1{this};
};

TOuterForm *OuterForm = nullptr;

// A sizeable window away from the others.
class TNoteForm : public TForm {
  public:
    TNoteForm() {
        Caption = "Note Window";
        Left = 40, Top = 340, ClientWidth = 160, ClientHeight = 60;
        Color = clWhite;
        OnActivate = [] { Report("activate Note Window"); };
    }
};

TNoteForm *NoteForm = nullptr;

class TDemoForm : public TForm {
  public:
    TDemoForm();

    TImage Image1{this};
    TPanel Panel1{this};
    TPanel ChildPanel{&Panel1};
    TPanel Panel2{this};
    TButton Button1{this};
    TLabel Label1{this};
    TLabel Label2{this};
    TSpeedButton SpeedButton1{this};
    TButton Button2{this};
    TMainMenu MainMenu1;
    TMenuItem File1{MainMenu1, "File"};
    TMenuItem Second1{File1, "Second window"};
    TMenuItem Stack1{File1, "Stack windows"};
    TMenuItem N1{File1, "-"};
    TMenuItem Exit1{File1, "Exit"};
    TMenuItem Help1{MainMenu1, "Help"};
    TMenuItem About1{Help1, "About..."};

  private:
    void LayOut();
    void BindHandlers();
};

TDemoForm::TDemoForm() {
    Caption = "Display Demo";
    Left = 40, Top = 40, ClientWidth = 320, ClientHeight = 200;
    BorderStyle = TBorderStyle::bsSingle;
    Color = RGB(0, 128, 128);
    Font = MakeFont("System", 13);
    Icon = DemoIcon();
    Menu = &MainMenu1;
    LayOut();
    BindHandlers();
}

void TDemoForm::LayOut() {
    Image1.SetBounds(200, 10, 60, 60);
    Image1.Canvas().Brush.Color = clLime;
    Image1.Canvas().FillRect({10, 10, 50, 50});
    Panel1.SetBounds(10, 10, 100, 60);
    ChildPanel.SetBounds(60, 20, 30, 30);
    ChildPanel.Color = clWhite;
    Panel2.SetBounds(190, 40, 40, 40);
    Panel2.Color = clYellow;
    Button1.SetBounds(10, 90, 100, 25);
    Button1.Caption = "Change";
    Label1.SetBounds(120, 95, 150, 40);
    Label1.Caption = "Original";
    Label1.Color = clWhite;
    Label1.Font = MakeFont("Arial", 16, clBlack);
    Label2.SetBounds(120, 140, 21, 21);
    Label2.AutoSize = false;
    Label2.Alignment = TAlignment::taCenter;
    Label2.Color = clBlack;
    Label2.Font = MakeFont("System", 13, clWhite);
    Label2.Caption = "7";
    SpeedButton1.SetBounds(10, 140, 25, 25);
    SpeedButton1.Glyph = CornerGlyph(clBlue, clFuchsia);
    Button2.SetBounds(200, 140, 100, 25);
    Button2.Caption = "Fail";
}

void TDemoForm::BindHandlers() {
    OnActivate = [] { Report("activate Display Demo"); };
    Button1.OnClick = [this] {
        Label1.Caption = "Changed";
        Panel1.Hide();
        Report("click Change");
    };
    SpeedButton1.OnClick = [this] {
        Label2.Caption = "8";
        Report("click SpeedButton1");
    };
    // Changes the picture first, so the error box shows over what the handler left. The name
    // is a long path, wider than the screen on one line.
    Button2.OnClick = [this] {
        Image1.Canvas().Brush.Color = clRed;
        Image1.Canvas().FillRect({0, 0, 60, 60});
        const std::string path = "d:\\" + std::string(250, 'x') + "\\Kestrova.exe";
        throw Exception(FormatMessage(messages::CannotOpenFile, path));
    };
    Second1.OnClick = [] { SecondForm->Show(); };
    // Shows the windows in another order than they were made in: the one shown later lies
    // in front.
    Stack1.OnClick = [] {
        OuterForm->Show();
        SecondForm->Show();
        NoteForm->Show();
    };
    Exit1.OnClick = [] { Application.Terminate(); };
    About1.OnClick = [] { Report("click About"); };
}

TDemoForm *DemoForm = nullptr;

} // namespace

int main() {
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    Application.Title = "Display Demo";
    Application.CreateForm(DemoForm);
    Application.CreateForm(SecondForm);
    Application.CreateForm(OuterForm);
    Application.CreateForm(NoteForm);
    Application.Run();
    Report("ended");
    return 0;
}
