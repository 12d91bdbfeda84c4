#include "platform/os/Files.h"
#include "platform/os/win32/Win32.h"

namespace os {

using win32::Attributes;

bool FileExists(const std::string &path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string &path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDir(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    return full && CreateDirectoryW(full->c_str(), nullptr);
}

bool RemoveDir(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    return full && RemoveDirectoryW(full->c_str());
}

// A link is deleted itself, never what it points to.
bool DeleteFile(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    if (!full) return false;
    const DWORD attributes = GetFileAttributesW(full->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return DeleteFileW(full->c_str());
}

int64_t DiskFree(char letter) {
    const std::wstring root = {wchar_t(letter), L':', L'\\'};
    ULARGE_INTEGER available{};
    if (GetDriveTypeW(root.c_str()) <= DRIVE_NO_ROOT_DIR) return -1;
    if (!GetDiskFreeSpaceExW(root.c_str(), &available, nullptr, nullptr)) return -1;
    return int64_t(available.QuadPart);
}

} // namespace os
