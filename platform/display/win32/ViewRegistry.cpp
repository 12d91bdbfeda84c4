// The one place that knows which view shows which kind of control.
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/DriveComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/ScrollBox.h"
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// A kind of control that the display cannot show is a fault of the build: the program stops
// at once, naming the kind, rather than show a window with a hole in it.
[[noreturn]] void NoViewFor(const TControl &control) {
    const char *mangled = typeid(control).name();
    int status = 0;
    char *name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::fprintf(stderr, "The display has no view for a control of kind %s\n",
                 status == 0 && name ? name : mangled);
    std::free(name);
    std::abort();
}

template <class Control> using TViewMaker = std::unique_ptr<TControlView> (*)(Control &);

template <class Control>
std::unique_ptr<TControlView> TryKind(TControl &control, TViewMaker<Control> make) {
    if (auto *ofKind = dynamic_cast<Control *>(&control)) return make(*ofKind);
    return nullptr;
}

} // namespace

// A new kind of control adds its line here and its maker in ViewKinds.h.
std::unique_ptr<TControlView> MakeView(TControl &control) {
    std::unique_ptr<TControlView> view;
    if (!view) view = TryKind<TPanel>(control, MakePanelView);
    if (!view) view = TryKind<TButton>(control, MakeButtonView);
    if (!view) view = TryKind<TSpeedButton>(control, MakeSpeedButtonView);
    if (!view) view = TryKind<TLabel>(control, MakeLabelView);
    if (!view) view = TryKind<TImage>(control, MakeImageView);
    if (!view) view = TryKind<TEdit>(control, MakeEditView);
    if (!view) view = TryKind<TDriveComboBox>(control, MakeDriveComboBoxView);
    if (!view) view = TryKind<TProgressBar>(control, MakeProgressBarView);
    if (!view) view = TryKind<TMemo>(control, MakeMemoView);
    if (!view) view = TryKind<TScrollBox>(control, MakeScrollBoxView);
    if (!view) NoViewFor(control);
    return view;
}
