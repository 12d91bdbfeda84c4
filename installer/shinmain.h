#pragma once
// The destination window, the installer's main window: it says what is about to be
// installed, takes the drive and the folder to install to, checks both, and stages the suite
// archive at the root of that drive.
#include "platform/forms/DriveComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include <cstdint>
#include <string>

namespace installer {

// The folder the installer was started from; it holds the archive and the manifest.
extern std::string SourceFolder;
// The destination checks passed in the current OK click, 0 to 2.
extern int32_t PassedChecks;

// The window gives the drive box and the folder name, read afresh at every call, as the
// chosen destination (ChosenDestination, installer/Destination.h).
class Tshstart : public TForm {
  public:
    Tshstart();
    ~Tshstart() override;

    TMemo Memo1{this};
    TDriveComboBox DriveComboBox1{this};
    TEdit Edit1{this};
    TLabel Label1{this};
    TLabel Label2{this};
    TButton Button1{this};
    TButton Button2{this};

    void Button1Click();
    void StartInstall();
    void Button2Click();
    void FormCreate();
    void FileCopy(const std::string &Source, const std::string &Dest);
};

extern Tshstart *shstart;

// The program's start-up before its message loop: the application title, then the five
// windows, hidden, in their fixed order; the destination window, created first, is the main
// window.
void CreateInstallerWindows();

} // namespace installer
