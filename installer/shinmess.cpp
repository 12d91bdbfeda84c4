#include "installer/shinmess.h"
#include "installer/DialogFrame.h"

namespace installer {

std::string ManifestFolder;
std::string InstallFolder;
int32_t FileIndex = 0;
int32_t ExtractDone = 0;
Tshmess *shmess = nullptr;

Tshmess::Tshmess() {
    SetUpDialog(*this, "Installing...", 80, 105, 347, 139, TCloseBox::None);
    Label1.SetBounds(16, 12, 312, 16);
    Label1.Caption = "Please click on the \"Extract\" button in the next window";
    Label1.Font = LargeFont(clBlack);
    Label2.SetBounds(136, 32, 73, 16);
    Label2.Caption = "to continue...";
    Label2.Font = LargeFont(clBlack);
    Label3.SetBounds(36, 56, 259, 13);
    Label3.Caption = "(Please ensure that the \"drive\" selection in this window";
    Label4.SetBounds(32, 72, 270, 13);
    Label4.Caption = "corresponds with the drive you have selected to install to)";
    Button1.SetBounds(120, 108, 113, 25);
    Button1.Caption = "OK";
    Button1.TabOrder = 0;
}

} // namespace installer
