#pragma once
// The display that shows the forms as real windows. A program's main sets it up before
// creating its forms:
//     auto screen = MakeScreenDisplay();
//     Application.SetDisplay(screen.get());
// Each form's window is placed with its top-left corner at the form's (Left, Top); a form
// with a menu has its menu bar at the top of the window, MenuBarHeight pixels high, and
// its client area, where the controls' coordinates start, right below it.
#include "platform/forms/Display.h"
#include <memory>

constexpr int MenuBarHeight = 20;

std::unique_ptr<TDisplay> MakeScreenDisplay();
