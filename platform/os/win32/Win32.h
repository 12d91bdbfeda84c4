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
#include "platform/os/win32/Text.h"
#include <optional>
#include <string>
#include <vector>

namespace os::win32 {

// The system's name of a file the programs name: either separator becomes '\'.
std::wstring SystemPath(const std::string &path);

// The attributes of what the name finds; INVALID_FILE_ATTRIBUTES when it finds nothing.
DWORD Attributes(const std::string &path);

// The system's full name of a file the programs name, from the current folder.
std::wstring FullPath(const std::string &path);

// The error a change is refused with when a link lies on its way: the system's own for a
// name it cannot follow to its end.
constexpr DWORD LinkOnTheWay = ERROR_CANT_RESOLVE_FILENAME;

// The full name of a file or folder that is about to be changed, when the way down to it
// from its drive's root passes no link (a reparse point); nothing otherwise, with the
// system's last error saying so. The last name itself may be a link: the change then
// concerns the link, never what it points at.
std::optional<std::wstring> ChangeablePath(const std::string &path);

// The full name of a folder to work in (to enter, start a program in or remove), reached
// without passing a link and no link itself, as the POSIX side's folders are opened; nothing
// otherwise.
std::optional<std::wstring> FolderToWorkIn(const std::string &path);

// True when the full name is of a drive's root, "c:\" or "\\server\share\", which the
// system may show as a link (Wine does, for a drive on a host mount): it is the drive's own
// folder all the same.
bool IsRoot(const std::wstring &fullPath);

// True when the attributes are of a link (a reparse point), which is never taken for a folder.
bool IsLink(DWORD attributes);

// The folders of `names` one below the other from `start`, each reached without passing a
// link and made where missing when `create` is set; the full name of the last, or nothing.
std::optional<std::wstring> FoldersBelow(std::wstring start, const std::vector<std::wstring> &names,
                                         bool create);

// Creates the file, or empties an existing one once it is held with a share mode of 0, so
// that nobody else can open it; a link in its place, a folder or a device is refused.
// INVALID_HANDLE_VALUE on failure.
HANDLE CreateHeldFile(const std::wstring &fullPath);

// The name the system gives an open file or folder, in full, without a last '\'; empty when
// it gives none.
std::wstring FinalName(HANDLE handle);

// True when the open handle is of a plain file on a disk: not a folder, a device, a pipe or a
// link opened as itself; and of the very entry `fullPath` names, not of a file a link there
// leads to (below). False with the reason as the system's last error.
bool IsPlainFile(HANDLE handle, const std::wstring &fullPath);

// True when the open handle is of the entry `fullPath` names. A system that shows a link to a
// file as the file it leads to (Wine does) opens that file even when asked for the link
// itself; only the file's own name, as the system gives it, tells them apart. A last name in
// the short 8.3 form is refused, as the programs never use one.
bool IsNamedEntry(HANDLE handle, const std::wstring &fullPath);

// Deletes the file `fullPath` names, or a link in its place, never what a link leads to nor a
// folder.
bool DeleteNamedFile(const std::wstring &fullPath);

// The function `name` of the system DLL `dll`, looked up as the program runs, of the type of
// its declaration (`SystemFunction<decltype(CoInitializeEx)>`); null when the system has
// none. For a call that not every system the programs run on has, or that a rare case alone
// needs, so that its DLL is not loaded at every start. The DLL stays loaded.
template <typename Function> Function *SystemFunction(const wchar_t *dll, const char *name) {
    const HMODULE module = LoadLibraryW(dll);
    if (!module) return nullptr;
    return reinterpret_cast<Function *>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

// True when the program runs with rights the system raised for it (elevated by UAC).
bool RunsElevated();

// Has the desktop's shell start the program file in the folder, both full names, with the
// rights the shell has: those of the user signed in. False when the shell cannot be reached.
bool StartThroughDesktopShell(const std::wstring &program, const std::wstring &folder);

} // namespace os::win32
