#pragma once
// Which view shows which kind of control. Each side has a maker for each kind, in the file of
// that kind's view, and lists its makers in one table: the first maker that takes the
// control's kind makes its view.
#include "platform/forms/Controls.h"
#include <initializer_list>
#include <memory>

// A maker of one kind's views, for a side whose views derive from `View`: a view when the
// control is of its kind, nothing otherwise.
template <class View> using TViewMaker = std::unique_ptr<View>(TControl &control);

// A control the display cannot show is a fault of the build, not of the user's doing: the
// program stops at once, naming the kind, rather than show a window with a hole in it.
[[noreturn]] void NoViewFor(const TControl &control);

// The view of the control, made by the first of the makers that takes its kind.
template <class View>
std::unique_ptr<View> MakeViewWith(std::initializer_list<TViewMaker<View> *> makers,
                                   TControl &control) {
    for (TViewMaker<View> *make : makers)
        if (std::unique_ptr<View> view = make(control)) return view;
    NoViewFor(control);
}

// What a maker does: a `KindView` for a control of the kind `Kind`, nothing for any other.
template <class KindView, class Kind> std::unique_ptr<KindView> ViewOfKind(TControl &control) {
    if (auto *ofKind = dynamic_cast<Kind *>(&control)) return std::make_unique<KindView>(*ofKind);
    return nullptr;
}
