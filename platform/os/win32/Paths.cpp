// Names are the system's own: it finds drives, folders and files, ignoring letter case as
// it always does, and keeps ".." from climbing above a drive's root.
#include "platform/os/Paths.h"
#include "platform/os/win32/Win32.h"
#include <vector>

namespace os {

std::string HostPath(const std::string &path) { return win32::Narrow(win32::SystemPath(path)); }

// Shared for reading and writing, as any program may open a file that another reads. A link,
// on the way or in the file's place, is refused (Files.h).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    const HANDLE file =
        !full ? INVALID_HANDLE_VALUE
              : CreateFileW(full->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE || !win32::IsPlainFile(file, *full)) {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return bytes;
}

std::string GetCurrentDir() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return {};
    std::wstring folder(length, L'\0');
    folder.resize(GetCurrentDirectoryW(length, folder.data()));
    return win32::Narrow(folder);
}

// Entered without passing a link, the folder itself included, so that the names the programs
// then give relative to it stay where they were meant to (Paths.h).
bool SetCurrentDir(const std::string &path) {
    const auto folder = win32::FolderToWorkIn(path);
    return folder && SetCurrentDirectoryW(folder->c_str());
}

} // namespace os
