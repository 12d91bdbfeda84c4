/*
 * Describes windows to an X11 window manager through properties and hints, and reads back the
 * frame it reports. A form's border style and icons are first reduced to one offer, from which
 * both the Motif hints and the allowed actions are built, so the two agree. Functions that need a
 * window's server id do nothing until that window is shown. Stacking reads the server's order once
 * and then keeps a local copy in step with its own requests.
 */
#include "platform/display/fltk/WindowManager.h"
#include "platform/forms/Application.h"
#include <FL/x.H>
#include <algorithm>
#include <vector>

namespace {

// The window manager hints of the Motif convention, which the common window managers read
// to decide a frame's buttons: which hint fields are set, then the functions and the
// decorations offered.
struct TMotifHints {
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits, so the fields
    // must stay long-sized and in this order.
    unsigned long Flags, Functions, Decorations;
    long InputMode;
    unsigned long InputStatus;
};
constexpr unsigned long FunctionsGiven = 1, DecorationsGiven = 2;
// Bit 1 means "all functions" in the Motif convention and turns the other bits into exceptions, so
// it must stay unset here.
constexpr unsigned long FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16,
                        FuncClose = 32;
constexpr unsigned long DecorBorder = 2, DecorResizeHandle = 4, DecorTitle = 8, DecorMenu = 16,
                        DecorMinimize = 32, DecorMaximize = 64;

// What a frame offers besides moving.
struct TFrameOffer {
    bool Sizeable, Closes, Minimises, Maximises;
};

// A dialog frame has no minimise or maximise box whatever its icons say, and only a sizeable
// frame can be maximised; without the system menu there is no close box either.
TFrameOffer OfferOf(const TForm &form) {
    const bool sizeable = form.BorderStyle == TBorderStyle::bsSizeable;
    const bool dialog = form.BorderStyle == TBorderStyle::bsDialog;
    return {sizeable, form.HasCloseBox(),
            !dialog && form.BorderIcons.count(TBorderIcon::biMinimize) > 0,
            sizeable && form.BorderIcons.count(TBorderIcon::biMaximize) > 0};
}

// Moving, the border and the title are given in every case. An offer with only Closes set yields
// Functions 4 | 32 = 36 and Decorations 2 | 8 | 16 = 26.
TMotifHints MotifHintsFor(const TFrameOffer &offer) {
    TMotifHints hints{FunctionsGiven | DecorationsGiven, FuncMove, DecorBorder | DecorTitle, 0, 0};
    const auto add = [&hints](bool offered, unsigned long function, unsigned long decoration) {
        if (!offered) return;
        hints.Functions |= function;
        hints.Decorations |= decoration;
    };
    add(offer.Sizeable, FuncResize, DecorResizeHandle);
    add(offer.Closes, FuncClose, DecorMenu);
    add(offer.Minimises, FuncMinimize, DecorMinimize);
    add(offer.Maximises, FuncMaximize, DecorMaximize);
    return hints;
}

// False has the server create a name it does not know yet, so the atom can be used even if no
// other client has named it.
Atom AtomNamed(const char *name) { return XInternAtom(fl_display, name, False); }

std::vector<Atom> AllowedActions(const TFrameOffer &offer) {
    std::vector<Atom> actions{AtomNamed("_NET_WM_ACTION_MOVE")};
    if (offer.Sizeable) actions.push_back(AtomNamed("_NET_WM_ACTION_RESIZE"));
    if (offer.Closes) actions.push_back(AtomNamed("_NET_WM_ACTION_CLOSE"));
    if (offer.Minimises) actions.push_back(AtomNamed("_NET_WM_ACTION_MINIMIZE"));
    // Maximising is two separate actions, one for each direction, and a full maximise needs both.
    if (offer.Maximises) {
        actions.push_back(AtomNamed("_NET_WM_ACTION_MAXIMIZE_HORZ"));
        actions.push_back(AtomNamed("_NET_WM_ACTION_MAXIMIZE_VERT"));
    }
    return actions;
}

// Replaces the whole list held before. An Atom is an unsigned long, which is the layout format 32
// expects, and the length counts atoms, not bytes.
void SetAtoms(Window window, const char *property, const std::vector<Atom> &atoms) {
    XChangeProperty(fl_display, window, AtomNamed(property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(atoms.data()), int(atoms.size()));
}

// The window must already be shown, which both callers check.
void Describe(Fl_Window &window, const TFrameOffer &offer, bool dialog) {
    const Window id = fl_xid(&window);
    const TMotifHints hints = MotifHintsFor(offer);
    const Atom motif = AtomNamed("_MOTIF_WM_HINTS");
    // The property's type is the same atom as its name, and 5 is the number of fields in
    // TMotifHints.
    XChangeProperty(fl_display, id, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&hints), 5);
    SetAtoms(id, "_NET_WM_WINDOW_TYPE",
             {AtomNamed(dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL")});
    SetAtoms(id, "_NET_WM_ALLOWED_ACTIONS", AllowedActions(offer));
}

} // namespace

void SetProgramClass(Fl_Window &window) {
    if (!Application.Title.empty()) window.xclass(Application.Title.c_str());
}

void DescribeFormWindow(Fl_Window &window, const TForm &form) {
    if (!window.shown()) return;
    Describe(window, OfferOf(form), form.BorderStyle == TBorderStyle::bsDialog);
}

void DescribeOwner(Fl_Window &window, Fl_Window &owner) {
    if (window.shown() && owner.shown())
        XSetTransientForHint(fl_display, fl_xid(&window), fl_xid(&owner));
}

namespace {

// The top-level windows from the back to the front.
std::vector<Window> StackedWindows() {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // A failed query gives an empty list, with which KeepInFrontOfOwners finds no window and moves
    // nothing.
    if (!XQueryTree(fl_display, RootWindow(fl_display, fl_screen), &root, &parent, &children,
                    &count))
        return {};
    std::vector<Window> stacked(children, children + count);
    if (children) XFree(children);
    return stacked;
}

} // namespace

void KeepInFrontOfOwners(const std::vector<TOwnedWindow> &owned) {
    if (owned.empty()) return;
    std::vector<Window> stacked = StackedWindows();
    // Searches the list as it stands at each call, so later pairs see the moves made for earlier
    // ones.
    const auto place = [&stacked](Window window) {
        return std::find(stacked.begin(), stacked.end(), window);
    };
    for (const TOwnedWindow &pair : owned) {
        if (!pair.Window->shown() || !pair.Owner->shown()) continue;
        const Window window = fl_xid(pair.Window), owner = fl_xid(pair.Owner);
        const auto at = place(window);
        // Only direct children of the root are in the list, so a window inside a window manager's
        // frame is skipped here. A place of the owner before the window's means the window is
        // already in front.
        if (at == stacked.end() || place(owner) == stacked.end() || place(owner) < at) continue;
        XWindowChanges changes{};
        changes.sibling = owner;
        changes.stack_mode = Above;
        XConfigureWindow(fl_display, window, CWSibling | CWStackMode, &changes);
        // Mirrors the request in the copy: with W owned by O, {W, A, O} becomes {A, O, W}. Erasing
        // invalidates the iterators, so the owner's place is looked up again afterwards.
        stacked.erase(at);
        stacked.insert(place(owner) + 1, window);
    }
}

void DescribeErrorBox(Fl_Window &box) {
    if (!box.shown()) return;
    Describe(box, {false, true, false, false}, true);
    const Window id = fl_xid(&box);
    SetAtoms(id, "_NET_WM_STATE", {AtomNamed("_NET_WM_STATE_MODAL")});
    const char role[] = "ErrorBox";
    // The length leaves out the terminating zero, so 8 bytes are written.
    XChangeProperty(fl_display, id, AtomNamed("WM_WINDOW_ROLE"), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(role), int(sizeof role - 1));
}

TFrameExtents FrameExtents(Fl_Window &window) {
    if (!window.shown()) return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char *data = nullptr;
    const int status =
        XGetWindowProperty(fl_display, fl_xid(&window), AtomNamed("_NET_FRAME_EXTENTS"), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &left, &data);
    TFrameExtents extents;
    // A missing property also returns Success, but with type None, so type, format and count are
    // checked before the data is read; otherwise the extents stay zero.
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 4) {
        // Format 32 values come back as longs, in the order left, right, top, bottom, which is
        // also the order of TFrameExtents.
        const auto *sides = reinterpret_cast<const long *>(data);
        extents = {int(sides[0]), int(sides[1]), int(sides[2]), int(sides[3])};
    }
    if (data) XFree(data);
    return extents;
}

Fl_Window *WindowWithNewFrame(const void *xevent) {
    const auto &event = *static_cast<const XEvent *>(xevent);
    if (event.type != PropertyNotify) return nullptr;
    // Deleting the property raises this event too, so FrameExtents may answer with zeros
    // afterwards.
    if (event.xproperty.atom != AtomNamed("_NET_FRAME_EXTENTS")) return nullptr;
    return fl_find(event.xproperty.window);
}
