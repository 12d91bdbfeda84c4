// Pegwyn: the code-breaking peg game.
#include "game/About.h"
#include "game/Board.h"
#include "game/Help.h"
#include "game/Results.h"
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"

int main() {
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    Application.Title = "Pegwyn";
    Application.CreateForm(Form1);
    Application.CreateForm(Form2);
    Application.CreateForm(Form3);
    Application.CreateForm(aboutbox);
    Application.CreateForm(Helpful);
    Application.Run();
    return 0;
}
