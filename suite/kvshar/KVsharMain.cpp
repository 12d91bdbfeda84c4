// The suite archive program: a program with the suite's files appended as an archive.
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"
#include "suite/kvshar/ArchiveWindow.h"

int main() {
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    CreateArchiveWindows();
    Application.Run();
    return 0;
}
