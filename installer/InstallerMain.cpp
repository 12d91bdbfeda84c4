// The Kestrova installer: places the suite on the drive and in the folder the user chooses.
#include "installer/shinmain.h"
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"

int main() {
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    installer::CreateInstallerWindows();
    Application.Run();
    return 0;
}
