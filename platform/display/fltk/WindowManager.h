#pragma once
// What a window tells a window manager about itself, and what it learns back: the
// program's class, the kind of window and the frame buttons it offers, and the frame
// drawn around it. Without a window manager no frame is drawn.
#include "platform/forms/Form.h"
#include <FL/Fl_Window.H>
#include <vector>

// Gives the window the program's class, its title, so that task bars group the program's
// windows under its name. Must come before the window is first shown.
void SetProgramClass(Fl_Window &window);

// Tells the window manager the kind of window (a dialog or a normal window), which frame
// buttons and functions the form offers, and that its place is its frame's. Window
// managers read these when they take the window on, so this runs while the window is
// being mapped (on FL_SHOW, before anything is sent to the server), and again after FLTK
// sent hints of its own.
void DescribeFormWindow(Fl_Window &window, const TForm &form);
// Tells the window manager that the window belongs to the owner's, which it keeps behind
// it; none when the owner has no window on the server yet.
void DescribeOwner(Fl_Window &window, Fl_Window &owner);
// Without a window manager: each window that has come to lie behind the window it belongs
// to is put right in front of that window, in the order given (owners before the windows
// they own), and nothing else moves. Windows in a window manager's frames are left to it.
struct TOwnedWindow {
    Fl_Window *Window, *Owner;
};
void KeepInFrontOfOwners(const std::vector<TOwnedWindow> &owned);
// The same for the application's error box: a modal dialog with only a close box, whose
// role names it.
void DescribeErrorBox(Fl_Window &box);

struct TFrameExtents {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    bool operator==(const TFrameExtents &) const = default;
};
// The frame that the window manager says it draws around the shown window; none without
// a window manager, or before it has taken the window on.
TFrameExtents FrameExtents(Fl_Window &window);
// The window of ours whose frame the event announces; none for any other event.
Fl_Window *WindowWithNewFrame(const void *xevent);
