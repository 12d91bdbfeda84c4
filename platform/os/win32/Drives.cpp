// The drive table is the system's own: every letter the system has a drive for, each
// standing for its root folder.
#include "platform/os/Drives.h"
#include "platform/os/win32/Win32.h"
#include <cctype>

namespace os {
namespace {

char Lowered(char letter) { return char(std::tolower(static_cast<unsigned char>(letter))); }

std::string RootOf(char letter) { return std::string(1, Lowered(letter)) + ":\\"; }

} // namespace

std::vector<Drive> Drives() {
    std::vector<Drive> table;
    const DWORD present = GetLogicalDrives();
    for (int index = 0; index < 26; ++index)
        if (present & (DWORD(1) << index))
            table.push_back({char('a' + index), RootOf(char('a' + index))});
    return table;
}

// A path names its drive by its letter; a path without one lies on the current folder's.
std::optional<Drive> DriveOf(const std::string &hostPath) {
    if (hostPath.size() < 2 || hostPath[1] != ':') return std::nullopt;
    const auto folder = DriveFolder(hostPath[0]);
    if (!folder) return std::nullopt;
    return Drive{Lowered(hostPath[0]), *folder};
}

} // namespace os
