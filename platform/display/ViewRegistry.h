#pragma once
// The one place that knows which view shows which kind of control.
#include "platform/display/ControlView.h"
#include <memory>

// A view for the control: the one made for its kind, or, for a kind with no view yet, a
// widget that draws nothing but still holds the control's children.
std::unique_ptr<TControlView> MakeView(TControl &control);
