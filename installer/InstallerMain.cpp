// The Kestrova installer: places the suite on the drive and in the folder the user chooses.
#include "installer/insterr.h"
#include "installer/instprog.h"
#include "installer/shinend.h"
#include "installer/shinmain.h"
#include "installer/shinmess.h"
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"

int main() {
    using namespace installer;
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    Application.Title = "Kestrova Installer";
    Application.CreateForm(shstart);
    Application.CreateForm(Form2);
    Application.CreateForm(shmess);
    Application.CreateForm(Form4);
    Application.CreateForm(shend);
    Application.Run();
    return 0;
}
