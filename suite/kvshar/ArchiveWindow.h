#pragma once
// The suite archive program's window: it offers the drive to extract to and an "Extract"
// button, and extracts the suite's files into the drive's "KV temp_archive" folder.
#include "platform/forms/DriveComboBox.h"
#include "platform/forms/Form.h"
#include <optional>
#include <string>

class TArchiveWindow : public TForm {
  public:
    TArchiveWindow();

    TLabel IntroLabel{this};
    TLabel DriveLabel{this};
    TDriveComboBox DriveBox{this};
    TButton ExtractButton{this};
    TButton CloseButton{this};
    TLabel StatusLabel{this};

    void ExtractClick();

    // The program file whose appended archive is extracted: the running program itself.
    std::string ArchivePath;

  private:
    void ShowStatus(const std::string &text);
    // Whether the chosen drive may be used: the drive the program started on may, and so
    // may another once the user has been told and has clicked Extract again.
    bool MayExtractTo(char drive);

    // The drive of the folder the program started in, where the installer waits for it.
    std::optional<char> startDrive_;
    std::optional<char> confirmedDrive_;
};

extern TArchiveWindow *ArchiveWindow;

// The scratch folder on a drive, as the installer names it.
std::string ScratchFolderOn(char drive);

// The program's start-up before its message loop: the application title and its one window.
void CreateArchiveWindows();
