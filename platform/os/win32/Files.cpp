#include "platform/os/Files.h"
#include "platform/os/Sides.h"
#include "platform/os/win32/Win32.h"

namespace os {
namespace {

// What the name finds, itself even when it is a link; nothing when a link lies on the way
// (Files.h). A drive's root is its folder, however the system shows it.
DWORD Attributes(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    if (!full) return INVALID_FILE_ATTRIBUTES;
    const DWORD attributes = GetFileAttributesW(full->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !win32::IsRoot(*full)) return attributes;
    return attributes & ~DWORD(FILE_ATTRIBUTE_REPARSE_POINT);
}

// A link is no folder, even where it leads to one.
bool IsFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !win32::IsLink(attributes);
}

} // namespace

bool FileExists(const std::string &path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !IsFolder(attributes);
}

bool DirectoryExists(const std::string &path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && IsFolder(attributes);
}

bool CreateDir(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    return full && CreateDirectoryW(full->c_str(), nullptr);
}

bool RemoveDir(const std::string &path) {
    const auto full = win32::FolderToWorkIn(path);
    return full && RemoveDirectoryW(full->c_str());
}

// A link is deleted itself, never what it points to.
bool DeleteFile(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    return full && win32::DeleteNamedFile(*full);
}

// The system takes every letter case of a name for the one file, so there is at most one.
int DeleteFileAnyCase(const std::string &folder, const std::string &name) {
    return !folder.empty() && DeleteFile(folder + "\\" + name) ? 1 : 0;
}

// A drive's free space is its root's.
std::optional<std::string> side::MeasuredFolder(char letter) {
    const std::wstring root = {wchar_t(letter), L':', L'\\'};
    if (GetDriveTypeW(root.c_str()) <= DRIVE_NO_ROOT_DIR) return std::nullopt;
    return win32::Narrow(root);
}

int64_t side::SystemFreeSpace(const std::string &folder) {
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(win32::Widen(folder).c_str(), &available, nullptr, nullptr)) return -1;
    return int64_t(available.QuadPart);
}

side::Failure side::LastFailure() {
    switch (GetLastError()) {
    case win32::LinkOnTheWay:
        return Failure::LinkOnTheWay;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return Failure::InUse;
    case ERROR_DIRECTORY:
        return Failure::NotAFile;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Failure::DiskFull;
    default:
        return Failure::Other;
    }
}

// Without the line ends and the full stop that the system's texts end with.
std::string side::SystemErrorText() {
    const DWORD error = GetLastError();
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring words = text ? text : L"error " + std::to_wstring(error);
    if (text) LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L'.' || words.back() == L' '))
        words.pop_back();
    return win32::Narrow(words);
}

// The system finds each name itself, checking every folder on the way for a link (Win32.h):
// there is no walk of this layer's to keep.
struct KeptFolders::Table {};

KeptFolders::KeptFolders() = default;

KeptFolders::~KeptFolders() = default;

} // namespace os
