// The suite's front end, started from the install folder.
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"
#include "suite/frontend/FrontEnd.h"

int main() {
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    CreateFrontEndWindows();
    Application.Run();
    return 0;
}
