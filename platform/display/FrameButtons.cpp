#include "platform/display/FrameButtons.h"
#include <FL/x.H>

namespace {

// The window manager hints of the Motif convention, which the common window managers read
// to decide a frame's buttons: which hint fields are set, then the functions and the
// decorations offered.
struct TMotifHints {
    unsigned long Flags, Functions, Decorations;
    long InputMode;
    unsigned long InputStatus;
};
constexpr unsigned long FunctionsGiven = 1, DecorationsGiven = 2;
constexpr unsigned long FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16,
                        FuncClose = 32;
constexpr unsigned long DecorBorder = 2, DecorResizeHandle = 4, DecorTitle = 8, DecorMenu = 16,
                        DecorMinimize = 32, DecorMaximize = 64;

// A dialog frame has no minimise or maximise box whatever its icons say, and only a sizeable
// frame can be maximised; without the system menu there is no close box either.
TMotifHints HintsFor(const TForm &form) {
    const bool sizeable = form.BorderStyle == TBorderStyle::bsSizeable;
    const bool dialog = form.BorderStyle == TBorderStyle::bsDialog;
    const bool closes = form.HasCloseBox();
    const bool minimises = !dialog && form.BorderIcons.count(TBorderIcon::biMinimize);
    const bool maximises = sizeable && form.BorderIcons.count(TBorderIcon::biMaximize);
    TMotifHints hints{FunctionsGiven | DecorationsGiven, FuncMove, DecorBorder | DecorTitle, 0, 0};
    const auto offer = [&hints](bool offered, unsigned long function, unsigned long decoration) {
        if (!offered) return;
        hints.Functions |= function;
        hints.Decorations |= decoration;
    };
    offer(sizeable, FuncResize, DecorResizeHandle);
    offer(closes, FuncClose, DecorMenu);
    offer(minimises, FuncMinimize, DecorMinimize);
    offer(maximises, FuncMaximize, DecorMaximize);
    return hints;
}

} // namespace

void ShowFrameButtons(Fl_Window &window, const TForm &form) {
    if (!window.shown()) return;
    const TMotifHints hints = HintsFor(form);
    const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&hints), 5);
    XFlush(fl_display);
}
