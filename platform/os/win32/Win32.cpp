#include "platform/os/win32/Win32.h"
#include <string_view>

namespace os::win32 {

std::wstring Widen(const std::string &text) {
    if (text.empty()) return {};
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

std::wstring SystemPath(const std::string &path) {
    std::wstring wide = Widen(path);
    for (wchar_t &c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

DWORD Attributes(const std::string &path) {
    if (path.empty()) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(SystemPath(path).c_str());
}

std::wstring FullPath(const std::string &path) {
    const std::wstring given = SystemPath(path);
    const DWORD length = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (length == 0) return {};
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(given.c_str(), length, full.data(), nullptr));
    return full;
}

namespace {

// Where the folders below the root begin: after "c:\", or after "\\server\share\".
size_t RootLength(const std::wstring &full) {
    if (full.size() >= 3 && full[1] == L':') return 3;
    size_t at = 2;
    for (int separators = 0; separators < 2 && at != std::wstring::npos; ++separators)
        at = full.find(L'\\', at + 1);
    return at == std::wstring::npos ? full.size() : at + 1;
}

// The characters the target system's file names never hold. Its own calls refuse them, but
// not every implementation of those calls does (Wine makes such names on the host), and a
// colon would name a stream of a file rather than a file.
bool HoldsReservedCharacter(const std::wstring &names) {
    for (const wchar_t c : names)
        if (c < 32 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos)
            return true;
    return false;
}

// The name the system gives the folder of `fullPath`, with the last name of `fullPath` added.
std::wstring NameInItsFolder(const std::wstring &fullPath) {
    const size_t last = fullPath.find_last_of(L'\\');
    if (last == std::wstring::npos) return {};
    const HANDLE folder = CreateFileW(fullPath.substr(0, last + 1).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return {};
    const std::wstring name = FinalName(folder);
    CloseHandle(folder);
    return name.empty() ? name : name + L'\\' + fullPath.substr(last + 1);
}

} // namespace

std::wstring FinalName(HANDLE handle) {
    const DWORD length = GetFinalPathNameByHandleW(handle, nullptr, 0, VOLUME_NAME_DOS);
    if (length == 0) return {};
    std::wstring name(length, L'\0');
    name.resize(GetFinalPathNameByHandleW(handle, name.data(), length, VOLUME_NAME_DOS));
    while (!name.empty() && name.back() == L'\\')
        name.pop_back();
    return name;
}

bool IsLink(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::optional<std::wstring> ChangeablePath(const std::string &path) {
    if (path.empty()) return std::nullopt;
    const std::wstring full = FullPath(path);
    if (HoldsReservedCharacter(full.substr(RootLength(full)))) {
        SetLastError(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    for (size_t end = full.find(L'\\', RootLength(full)); end != std::wstring::npos;
         end = full.find(L'\\', end + 1)) {
        if (!IsLink(GetFileAttributesW(full.substr(0, end).c_str()))) continue;
        SetLastError(LinkOnTheWay);
        return std::nullopt;
    }
    return full;
}

bool IsRoot(const std::wstring &fullPath) {
    return fullPath.find_last_not_of(L'\\') < RootLength(fullPath);
}

// The drive's own root may be shown as a link (Win32.h).
std::optional<std::wstring> FolderToWorkIn(const std::string &path) {
    auto full = ChangeablePath(path);
    const DWORD attributes = full ? GetFileAttributesW(full->c_str()) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    if (IsLink(attributes) && !IsRoot(*full)) {
        SetLastError(LinkOnTheWay);
        return std::nullopt;
    }
    return full;
}

std::optional<std::wstring> FoldersBelow(std::wstring start, const std::vector<std::wstring> &names,
                                         bool create) {
    for (const std::wstring &name : names) {
        start += L'\\' + name;
        DWORD attributes = GetFileAttributesW(start.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES && create &&
            CreateDirectoryW(start.c_str(), nullptr))
            attributes = GetFileAttributesW(start.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
        if (IsLink(attributes)) {
            SetLastError(LinkOnTheWay);
            return std::nullopt;
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            SetLastError(ERROR_DIRECTORY);
            return std::nullopt;
        }
    }
    return start;
}

bool IsNamedEntry(HANDLE handle, const std::wstring &fullPath) {
    const std::wstring expected = NameInItsFolder(fullPath), found = FinalName(handle);
    if (!expected.empty() && !found.empty() &&
        CompareStringOrdinal(expected.c_str(), int(expected.size()), found.c_str(),
                             int(found.size()), TRUE) == CSTR_EQUAL)
        return true;
    SetLastError(LinkOnTheWay);
    return false;
}

bool IsPlainFile(HANDLE handle, const std::wstring &fullPath) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_DIRECTORY);
        return false;
    }
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return IsNamedEntry(handle, fullPath);
    SetLastError(LinkOnTheWay);
    return false;
}

// Deleted through the handle, so that what is deleted is what was checked.
bool DeleteNamedFile(const std::wstring &fullPath) {
    const DWORD attributes = GetFileAttributesW(fullPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    const HANDLE file = CreateFileW(fullPath.c_str(), DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILE_DISPOSITION_INFO disposition{TRUE};
    const bool deleted =
        IsNamedEntry(file, fullPath) &&
        SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    CloseHandle(file);
    return deleted;
}

namespace {

HANDLE OpenHeld(const std::wstring &fullPath, DWORD disposition) {
    return CreateFileW(fullPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// An existing entry is opened only as it is, never created: then only a plain file under the
// very name asked for is kept, and emptied.
HANDLE EmptiedExistingFile(const std::wstring &fullPath) {
    const HANDLE file = OpenHeld(fullPath, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return file;
    LARGE_INTEGER size{};
    if (!IsPlainFile(file, fullPath)) {
        const DWORD reason = GetLastError();
        CloseHandle(file);
        SetLastError(reason);
        return INVALID_HANDLE_VALUE;
    }
    if (GetFileSizeEx(file, &size) && size.QuadPart != 0 && !SetEndOfFile(file)) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

} // namespace

// The file is made by the system's own create-new, which refuses a name that is taken, by a
// link too, even one that leads nowhere: an open that creates what is missing would make a
// file wherever such a link leads, outside the drive, before any check could see it.
HANDLE CreateHeldFile(const std::wstring &fullPath) {
    const HANDLE file = OpenHeld(fullPath, CREATE_NEW);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    return EmptiedExistingFile(fullPath);
}

namespace {

// A DLL named without a folder is looked for in the program's own folder first and, after the
// system's folders, in the current folder: a program started from a downloads folder or from
// a drive's root would run any DLL put there under the name of a system DLL it loads
// (uxtheme.dll, version.dll ...). Before any of the program's own code runs, the search is
// cut to the system's folder. The call came with Windows 8 and an update of
// Windows 7, so it is looked up; where it is missing, only the current folder leaves the
// search. scripts/windows/check-pe.sh checks that every program holds it.
[[gnu::constructor(101)]] void SearchDllsInSystemFolderOnly() {
    const auto setDefaultDirectories = SystemFunction<decltype(SetDefaultDllDirectories)>(
        L"kernel32.dll", "SetDefaultDllDirectories");
    if (!setDefaultDirectories || !setDefaultDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        SetDllDirectoryW(L"");
}

} // namespace

} // namespace os::win32
