// Pegwyn: the code-breaking peg game.
#include "game/Board.h"
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"

int main() {
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    TSeededCodeGenerator codes(SeedFromTimeOfDay);
    CreatePegwynWindows(codes);
    Application.Run();
    return 0;
}
