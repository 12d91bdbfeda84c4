#pragma once
// How each side's view registry finds the view of a control: it tries each kind in turn,
// and a control of no known kind stops the program.
#include "platform/forms/Controls.h"
#include <memory>

// A control the display cannot show is a fault of the build, not of the user's doing: the
// program stops at once, naming the kind, rather than show a window with a hole in it.
[[noreturn]] void NoViewFor(const TControl &control);

// Tries one kind: a view when the control is of that kind, nothing otherwise.
template <class Control, class View>
std::unique_ptr<View> TryKind(TControl &control, std::unique_ptr<View> (*make)(Control &)) {
    if (auto *ofKind = dynamic_cast<Control *>(&control)) return make(*ofKind);
    return nullptr;
}
