#pragma once
// The suite's viewer: pages through the suite's text and picture files, one at a time.
// The files it offers are listed in "Viewer\vwfiles.txt", named from the install folder.
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ScrollBox.h"
#include <string>
#include <vector>

class TViewerForm : public TForm {
  public:
    TViewerForm();

    TImage LogoImage{this};
    TLabel FileLabel{this};
    TScrollBox Page{this};
    TMemo TextView{&Page};
    TImage PictureView{&Page};
    TButton PreviousButton{this};
    TButton NextButton{this};
    TButton CloseButton{this};

    void FormCreate();
    // Shows the listed file at `index`, wrapping around at either end.
    void ShowFile(int index);
    // Shows the file of that name: at its place in the list when it is listed.
    void ShowFileNamed(const std::string &name);

    std::vector<std::string> Files;
    int CurrentFile = -1;

  private:
    void ShowText(const std::string &name);
    void ShowPicture(const std::string &name);
    void ShowFromTop(TControl &shown, TControl &hidden);
};

extern TViewerForm *ViewerForm;

// The program's start-up before its message loop: the application title and the window,
// which then opens on the file named `firstFile`, or on the first listed file when none is.
void CreateViewerWindows(const std::string &firstFile);
