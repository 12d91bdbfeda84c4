// The suite's viewer. Started with a file name, it opens on that file; otherwise on the
// first file of its list.
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"
#include "suite/viewer/Viewer.h"

int main(int argc, char **argv) {
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    CreateViewerWindows(argc > 1 ? argv[1] : "");
    Application.Run();
    return 0;
}
