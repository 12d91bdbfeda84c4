#pragma once
// The frame of a form's window, as the system's window styles give it, and its icon.
#include "platform/display/win32/Win32.h"
#include "platform/forms/Form.h"

// A caption always; the close box with the system menu; a sizing border for a sizeable
// frame. A dialog frame has no minimise or maximise box whatever its icons say, and only a
// sizeable frame can be maximised.
DWORD FrameStyle(const TForm &form);
DWORD FrameExtendedStyle(const TForm &form);
// Places the window's outer frame at (left, top) with a client area of exactly the given
// size below its menu bar, however many rows the menu bar takes.
void PlaceFrame(HWND window, int left, int top, int clientWidth, int clientHeight);
// An icon of the picture, every pixel opaque; none for an empty picture.
HICON MakeIcon(const TBitmap &picture);
