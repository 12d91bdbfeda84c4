// Starting a program as the user signed in, from a program the system elevated. A program
// started by CreateProcess gets its starter's rights, raised ones too; only a program that
// already runs as the user can start one with the user's own. The desktop's shell is one, and
// it starts programs for others: the shell's object for the desktop's folder view gives the
// shell itself (Application), whose ShellExecute starts a program as the shell's user. The
// shell is reached through the list of windows it keeps, the desktop among them. Its DLLs are
// loaded only here, so that no program loads them at its start.
#include "platform/os/win32/Win32.h"
#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

namespace os::win32 {
namespace {

// An interface of the shell's, released with its holder.
template <typename Interface> class Held {
  public:
    Held() = default;
    ~Held() {
        if (pointer_) pointer_->Release();
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    Interface *operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    Interface **Address() { return &pointer_; }
    void **Out() { return reinterpret_cast<void **>(&pointer_); }

  private:
    Interface *pointer_ = nullptr;
};

// A text as the shell takes it (a BSTR), freed with its holder.
class ShellText {
  public:
    explicit ShellText(const std::wstring &text) {
        if (const auto allocate =
                SystemFunction<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString"))
            text_ = allocate(text.c_str());
    }
    ~ShellText() {
        const auto free = SystemFunction<decltype(SysFreeString)>(L"oleaut32.dll", "SysFreeString");
        if (text_ && free) free(text_);
    }
    ShellText(const ShellText &) = delete;
    ShellText &operator=(const ShellText &) = delete;

    BSTR Get() const { return text_; }

  private:
    BSTR text_ = nullptr;
};

bool FindDesktopShell(Held<IShellDispatch2> &shell) {
    const auto create =
        SystemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    Held<IShellWindows> windows;
    if (!create || FAILED(create(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                 IID_IShellWindows, windows.Out())))
        return false;
    VARIANT desktop{};
    desktop.vt = VT_I4;
    desktop.lVal = CSIDL_DESKTOP;
    VARIANT noRoot{};
    long window = 0;
    Held<IDispatch> found;
    if (windows->FindWindowSW(&desktop, &noRoot, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH,
                              found.Address()) != S_OK ||
        !found)
        return false;
    Held<IServiceProvider> services;
    Held<IShellBrowser> browser;
    Held<IShellView> view;
    Held<IDispatch> background;
    Held<IShellFolderViewDual> folderView;
    Held<IDispatch> application;
    return SUCCEEDED(found->QueryInterface(IID_IServiceProvider, services.Out())) &&
           SUCCEEDED(
               services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.Out())) &&
           SUCCEEDED(browser->QueryActiveShellView(view.Address())) &&
           SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.Out())) &&
           SUCCEEDED(background->QueryInterface(IID_IShellFolderViewDual, folderView.Out())) &&
           SUCCEEDED(folderView->get_Application(application.Address())) &&
           SUCCEEDED(application->QueryInterface(IID_IShellDispatch2, shell.Out()));
}

// With no arguments and the shell's own verb for the file ("open").
bool AskDesktopShellToStart(const std::wstring &program, const std::wstring &folder) {
    Held<IShellDispatch2> shell;
    if (!FindDesktopShell(shell)) return false;
    const ShellText file(program);
    const ShellText where(folder);
    if (!file.Get() || !where.Get()) return false;
    VARIANT arguments{};
    VARIANT directory{};
    directory.vt = VT_BSTR;
    directory.bstrVal = where.Get();
    VARIANT verb{};
    VARIANT show{};
    show.vt = VT_I4;
    show.lVal = SW_SHOWNORMAL;
    return SUCCEEDED(shell->ShellExecute(file.Get(), arguments, directory, verb, show));
}

} // namespace

bool RunsElevated() {
    const auto openToken =
        SystemFunction<decltype(OpenProcessToken)>(L"advapi32.dll", "OpenProcessToken");
    const auto readToken =
        SystemFunction<decltype(GetTokenInformation)>(L"advapi32.dll", "GetTokenInformation");
    HANDLE token = nullptr;
    if (!openToken || !readToken || !openToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool elevated = readToken(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                          elevation.TokenIsElevated;
    CloseHandle(token);
    return elevated;
}

bool StartThroughDesktopShell(const std::wstring &program, const std::wstring &folder) {
    const auto initialize =
        SystemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    const auto uninitialize =
        SystemFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    if (!initialize || !uninitialize || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED)))
        return false;
    const bool started = AskDesktopShellToStart(program, folder);
    uninitialize();
    return started;
}

} // namespace os::win32
