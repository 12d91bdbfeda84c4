#include "platform/display/win32/FrameStyle.h"
#include <vector>

DWORD FrameStyle(const TForm &form) {
    const bool sizeable = form.BorderStyle == TBorderStyle::bsSizeable;
    const bool dialog = form.BorderStyle == TBorderStyle::bsDialog;
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (form.HasCloseBox()) style |= WS_SYSMENU;
    if (sizeable) style |= WS_THICKFRAME;
    if (!dialog && form.BorderIcons.count(TBorderIcon::biMinimize)) style |= WS_MINIMIZEBOX;
    if (sizeable && form.BorderIcons.count(TBorderIcon::biMaximize)) style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD FrameExtendedStyle(const TForm &form) {
    return form.BorderStyle == TBorderStyle::bsDialog ? WS_EX_DLGMODALFRAME : 0;
}

// The frame is first sized by the system's own sum; a menu bar that wraps onto a second row
// takes client room, which a second pass gives back.
void PlaceFrame(HWND window, int left, int top, int clientWidth, int clientHeight) {
    const DWORD style = DWORD(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD extended = DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE));
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, style, GetMenu(window) != nullptr, extended);
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    SetWindowPos(window, nullptr, left, top, width, height, flags);
    RECT client{};
    GetClientRect(window, &client);
    if (client.bottom == clientHeight || client.right != clientWidth) return;
    height += clientHeight - client.bottom;
    SetWindowPos(window, nullptr, left, top, width, height, flags);
}

HICON MakeIcon(const TBitmap &picture) {
    if (picture.Empty()) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    const HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!colour) return nullptr;
    // Full alpha on every pixel, as a 32-bit icon takes its transparency from there.
    auto *pixels = static_cast<uint32_t *>(bits);
    for (size_t i = 0; i < picture.Pixels().size(); ++i)
        pixels[i] = picture.Pixels()[i] | 0xFF000000u;
    // An all-clear mask: rows of whole 16-bit words, every bit 0 for an opaque pixel.
    const std::vector<uint8_t> clear(size_t((picture.Width() + 15) / 16 * 2) * picture.Height());
    const HBITMAP mask = CreateBitmap(picture.Width(), picture.Height(), 1, 1, clear.data());
    ICONINFO icon{TRUE, 0, 0, mask, colour};
    const HICON made = CreateIconIndirect(&icon);
    DeleteObject(mask);
    DeleteObject(colour);
    return made;
}
