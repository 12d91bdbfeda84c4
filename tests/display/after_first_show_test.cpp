// Work that only hidden windows need waits until the main window is on screen and drawn, and
// then runs before any click or key; asked for once that has happened, it runs at once.
#include "platform/display/ScreenDisplay.h"
#include "platform/display/fltk/FormWindow.h"
#include "platform/forms/Application.h"
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(AfterFirstShow, WaitsForTheMainWindowThenRunsAtOnce) {
    Application.Reset();
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    TForm *first = nullptr;
    Application.CreateForm(first);
    first->Caption = "First";
    first->ClientWidth = 120;
    first->ClientHeight = 60;
    std::vector<std::string> seen;
    Application.AfterFirstShow([&] {
        auto *shown = dynamic_cast<TFltkFormWindow *>(Fl::first_window());
        seen.push_back(shown && shown->shown() && shown->Drawn() ? shown->label()
                                                                 : "no window drawn");
        Application.AfterFirstShow([&] { seen.push_back("at once"); });
        seen.push_back("end of the first");
        Application.Terminate();
    });
    EXPECT_TRUE(seen.empty()) << "nothing is on screen before the message loop";
    Application.Run();
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "at once", "end of the first"}));
    screen.reset();
    Application.Reset();
}

} // namespace
