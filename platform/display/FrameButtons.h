#pragma once
// The buttons a window manager puts on a window's frame: close, minimise and maximise, each
// only where the form has it.
#include "platform/forms/Form.h"
#include <FL/Fl_Window.H>

// Tells the window manager which frame buttons and functions the shown window offers. A
// window is created afresh each time it is shown, so this follows every show.
void ShowFrameButtons(Fl_Window &window, const TForm &form);
