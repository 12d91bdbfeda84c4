/*
 * Converts text between UTF-8 and UTF-16 in two passes, one that counts the units needed and one
 * that fills a string of that size.
 */
#include "platform/display/win32/Win32.h"

std::wstring Widen(const std::string &text) {
    if (text.empty()) return {};
    // The explicit byte count keeps a terminator out of the result: the two bytes of "é" give a
    // length of 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring &text) {
    if (text.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string narrow(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}
