// The reference for the Windows programs' start-up under Wine: a plain Win32 window of a given
// outer size that opens one font and draws nothing else, the least a window program of that
// system can do before it shows. Started through the same Wine as the programs.
//   empty_window <width> <height>
#include <cstdlib>
#include <windows.h>

namespace {

LRESULT CALLBACK HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) return 2;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HandleMessage;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Empty";
    if (!RegisterClassW(&windowClass)) return 1;
    const HWND window = CreateWindowExW(
        0, L"Empty", L"Empty", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
        CW_USEDEFAULT, std::atoi(argv[1]), std::atoi(argv[2]), nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    // Measuring a text makes the font be opened, not just named.
    const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, L"Arial");
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Kestrova", 8, &size);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return 0;
}
