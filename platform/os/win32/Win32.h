#pragma once
// The Windows headers as the os layer's Windows side includes them: without the rarely used
// parts and the min and max macros, and without the macros whose names clash with the
// layer's own functions (DeleteFile, CreateFile), so that those keep their meaning.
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
#include <string>

namespace os::win32 {

// Names are UTF-8 in the programs and UTF-16 in the system's calls.
std::wstring Widen(const std::string &text);
std::string Narrow(const std::wstring &text);

// The system's name of a file the programs name: either separator becomes '\'.
std::wstring SystemPath(const std::string &path);

// The attributes of what the name finds; INVALID_FILE_ATTRIBUTES when it finds nothing.
DWORD Attributes(const std::string &path);

} // namespace os::win32
