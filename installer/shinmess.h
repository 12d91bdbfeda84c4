#pragma once
// The extraction-instructions window, which tells the user how to work the suite archive
// program's own window, and the state of the file placement that follows it.
#include "platform/forms/Form.h"
#include <cstdint>
#include <string>

namespace installer {

// The folder that holds the manifest: the folder the installer was started from.
extern std::string ManifestFolder;
// The install folder's full name, ending in a backslash.
extern std::string InstallFolder;
// The manifest line in hand while files are placed and deleted.
extern int32_t FileIndex;
// 1 once the extraction's marker file has been found, 0 while it is awaited.
extern int32_t ExtractDone;

class Tshmess : public TForm {
  public:
    Tshmess();
    TLabel Label1{this};
    TLabel Label2{this};
    TLabel Label3{this};
    TLabel Label4{this};
    TButton Button1{this};
    // Shown once an extraction has failed: ends the installer.
    TButton Button2{this};

    void Button1Click();
    void Button2Click();
    void CompleteInstall();
    void FileCopying(const std::string &Source, const std::string &Dest);
};

extern Tshmess *shmess;

} // namespace installer
