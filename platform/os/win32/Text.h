#pragma once
// Texts are UTF-8 in the programs and UTF-16 in the system's calls. The display's Windows
// side, which sits above this layer, converts its texts here too.
#include <string>

namespace os::win32 {

std::wstring Widen(const std::string &text);
std::string Narrow(const std::wstring &text);

} // namespace os::win32
