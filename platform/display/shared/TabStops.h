#pragma once
// The order in which Tab steps through a window's controls. It reads only the forms, so the
// same order holds whatever draws the window.
#include "platform/forms/Controls.h"
#include <vector>

// The visible controls of the window that are tab stops (TabOrder of 0 or more), in the
// order Tab visits them: each parent's children by TabOrder, the stops inside a container
// in the container's own place among its siblings. Hidden controls and everything inside
// them are passed over, and so is a memo that reads as plain text.
std::vector<TControl *> TabStops(const TControl &window);
