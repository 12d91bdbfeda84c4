#pragma once
// The suite's front end: a title, a tip of the day, and a button for each of the suite's
// programs and documents. It runs from the install folder and starts everything with the
// install folder as the current folder.
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include <string>

class TFrontEnd : public TForm {
  public:
    TFrontEnd();

    TImage TitleImage{this};
    TLabel TipHeading{this};
    TMemo TipText{this};
    TButton NextTipButton{this};
    TSpeedButton PegwynButton{this};
    TSpeedButton ViewerButton{this};
    TSpeedButton ReadMeButton{this};
    TSpeedButton OrderButton{this};
    TSpeedButton ExitButton{this};
    TLabel PegwynLabel{this};
    TLabel ViewerLabel{this};
    TLabel ReadMeLabel{this};
    TLabel OrderLabel{this};
    TLabel ExitLabel{this};

    void FormCreate();
    void ShowNextTip();
    void StartPegwyn();
    // Opens a document of the install folder in the suite's viewer.
    void ViewDocument(const std::string &name);

    // The tip shown, 1..TipCount.
    int CurrentTip = 0;
    static constexpr int TipCount = 10;

  private:
    void LayOutButton(TSpeedButton &button, TLabel &label, int column, const char *caption);
    void LoadPictures();
    void StartInInstallFolder(const std::string &program, const std::string &argument);
};

extern TFrontEnd *FrontEnd;

// The program's start-up before its message loop: the application title and its one window.
void CreateFrontEndWindows();
