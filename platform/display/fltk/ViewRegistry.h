#pragma once
// The one place that knows which view shows which kind of control.
#include "platform/display/fltk/ControlView.h"
#include <memory>

// A view for the control: the one made for its kind. A kind with no view stops the program
// with a message that names it.
std::unique_ptr<TFltkControlView> MakeView(TControl &control);
