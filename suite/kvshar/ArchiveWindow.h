#pragma once
// The suite archive program's window: it offers the drive to extract to and an "Extract"
// button, and extracts the suite's files into the drive's "KV temp_archive" folder.
#include "platform/forms/DriveComboBox.h"
#include "platform/forms/Form.h"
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
};

extern TArchiveWindow *ArchiveWindow;

// The scratch folder on a drive, as the installer names it.
std::string ScratchFolderOn(char drive);
