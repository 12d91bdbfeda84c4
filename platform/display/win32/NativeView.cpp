#include "platform/display/win32/NativeView.h"
#include "platform/display/win32/Gdi.h"

HWND TNativeView::MakeNative(HWND parent, const wchar_t *className, DWORD style,
                             DWORD extendedStyle) {
    return CreateWindowExW(extendedStyle, className, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0,
                           0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void TNativeView::SyncFont(const TFont &font) {
    const HFONT handle = FontHandle(font);
    if (!Changed(font_, handle)) return;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
}

void TNativeView::SyncText(const std::string &text) {
    if (ShownText() != text) SetWindowTextW(window_, Widen(text).c_str());
}

std::string TNativeView::ShownText() const {
    const int length = GetWindowTextLengthW(window_);
    std::wstring text(size_t(length) + 1, L'\0');
    GetWindowTextW(window_, text.data(), length + 1);
    text.resize(size_t(length));
    return Narrow(text);
}
