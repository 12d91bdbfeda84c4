#pragma once
// The Windows headers, as every file of this side includes them: without the rarely used
// parts and the min and max macros, and without the macros whose names clash with the
// platform's own (RGB, DeleteFile, CreateFile), so that those keep their meaning here.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef RGB
#undef DeleteFile
#undef CreateFile
#include "platform/graphics/Color.h"
#include "platform/os/win32/Text.h"
#include <string>

// Texts are UTF-8 in the forms and UTF-16 in the system's calls, converted by the os layer.
using os::win32::Narrow;
using os::win32::Widen;

// A pointer or handle that the system hands over as an integer: a message's parameter, a
// window's data or procedure. The system's calls leave no other way, so the one cast that
// reads such an integer back stands here.
template <typename Pointer, typename Integer> Pointer PointerFrom(Integer value) {
    return reinterpret_cast<Pointer>(value); // NOLINT(performance-no-int-to-ptr): see above
}

// The system's colour value of a forms colour (0xRRGGBB in the forms, 0xBBGGRR here).
inline COLORREF ToColorRef(TColor colour) {
    return COLORREF(RedOf(colour) | (GreenOf(colour) << 8) | (BlueOf(colour) << 16));
}
