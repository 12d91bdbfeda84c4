#include "installer/shinend.h"
#include "installer/Destination.h"
#include "installer/DialogFrame.h"
#include "platform/forms/Application.h"
#include "platform/os/Programs.h"

namespace installer {

Tshend *shend = nullptr;

Tshend::Tshend() {
    SetUpDialog(*this, "Installation Complete!", 108, 83, 354, 178, TCloseBox::None);
    Memo1.SetBounds(4, 4, 341, 125);
    Memo1.Font = LargeFont(clBlack);
    Memo1.ReadOnly = true;
    Memo1.Lines = {"Kestrova (Shareware Evaluation Version) has been ",
                   "successfully installed on your system.",
                   "To run, simply click the OK button below.",
                   "To use the software on a later date, run the \"Kestrova.exe\"",
                   "file in the installed directory.",
                   "",
                   "Thank you for trying Kestrova!"};
    Memo1.TabOrder = 0;
    Button1.SetBounds(32, 144, 105, 25);
    Button1.Caption = "OK";
    Button1.TabOrder = 1;
    Button2.SetBounds(200, 144, 105, 25);
    Button2.Caption = "Exit - I'll try it later";
    Button2.TabOrder = 2;
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
}

// The program is named by its full path in the install folder, which it gets as its current
// folder, so that no other "Kestrova.exe" that a search by bare name would meet first (one
// beside the installer, say) can be started in its place. It runs with the rights of the user
// who started the installer, not with the ones the system may have raised the installer's to.
// Whether it starts is not looked at.
void Tshend::Button1Click() {
    const TDestination destination = ChosenDestination();
    os::StartProgramAsUser(destination.InstallFolder() + MainProgramName,
                           destination.InstallPath());
    Application.Terminate();
}

void Tshend::Button2Click() { Application.Terminate(); }

} // namespace installer
