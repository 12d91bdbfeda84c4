#include "platform/os/Paths.h"
#include "platform/os/Drives.h"
#include "platform/os/posix/Walk.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string &path) {
    const int fd = posix::OpenExisting(path, O_RDONLY | O_NONBLOCK).Release();
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    ssize_t got;
    while ((got = read(fd, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    close(fd);
    if (got < 0) return std::nullopt;
    return bytes;
}

std::string GetCurrentDir() {
    std::string current = posix::CurrentHostFolder();
    const auto drive = DriveOf(current);
    if (current.empty() || !drive) return current;
    std::string rest = current.substr(drive->folder == "/" ? 1 : drive->folder.size());
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    for (char &c : rest)
        if (c == '/') c = '\\';
    return std::string(1, drive->letter) + ":\\" + rest;
}

// Entered without following a link below the drive's folder, so that the names the programs
// then give relative to it stay inside the drive too.
bool SetCurrentDir(const std::string &path) {
    if (path.empty()) return false;
    const posix::Descriptor folder = posix::OpenFolder(path, false);
    return folder.Valid() && fchdir(folder.Get()) == 0;
}

} // namespace os
