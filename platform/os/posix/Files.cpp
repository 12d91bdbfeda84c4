#include "platform/os/Files.h"
#include "platform/os/Drives.h"
#include "platform/os/Names.h"
#include "platform/os/Paths.h"
#include "platform/os/Sides.h"
#include "platform/os/posix/Walk.h"
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace os {
namespace {

// An empty name finds nothing, as on the target system, rather than the current folder. A
// link is found as the entry it is, as the target system's directory search finds it.
bool Find(const std::string &path, struct stat &info) {
    return !path.empty() && posix::StatExisting(path, info);
}

// The target system refuses these in names, where the host takes them; the colon after a
// drive letter is no name's.
bool HoldsOnlyValidNames(const std::string &path) {
    const bool drive =
        path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    for (size_t at = drive ? 2 : 0; at < path.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(path[at]);
        if (c < 32 || std::strchr(":*?\"<>|", c)) return false;
    }
    return true;
}

} // namespace

bool FileExists(const std::string &path) {
    struct stat info;
    return Find(path, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string &path) {
    struct stat info;
    return Find(path, info) && S_ISDIR(info.st_mode);
}

// Changes go down from the drive's folder without following a link (Walk.h). A name that
// the target system cannot hold is refused as there, before the host sees it.
bool CreateDir(const std::string &path) {
    const auto place =
        path.empty() || !HoldsOnlyValidNames(path) ? std::nullopt : posix::PlaceOf(path, false);
    return place && mkdirat(place->folder, place->name.c_str(), 0777) == 0;
}

bool RemoveDir(const std::string &path) {
    const auto place = path.empty() ? std::nullopt : posix::PlaceOf(path, false);
    if (!place || unlinkat(place->folder, place->name.c_str(), AT_REMOVEDIR) != 0) return false;
    posix::ForgetKeptFolders();
    return true;
}

// The name is tried as given first; DeleteIn matches it ignoring case only when it finds nothing.
bool DeleteFile(const std::string &path) {
    const auto place =
        path.empty() ? std::nullopt : posix::PlaceOf(path, false, posix::LastName::AsGiven);
    return place && posix::DeleteIn(*place);
}

// The folder is reached without following a link, and entries are removed through it, so a
// link among them is removed itself and nothing it points to is touched.
int DeleteFileAnyCase(const std::string &folder, const std::string &name) {
    posix::Descriptor opened =
        folder.empty() ? posix::Descriptor() : posix::OpenFolder(folder, false);
    DIR *dir = opened.Valid() ? fdopendir(opened.Get()) : nullptr;
    if (!dir) return 0;
    opened.Release();
    int deleted = 0;
    while (const dirent *entry = readdir(dir)) {
        struct stat info;
        if (!SameName(entry->d_name, name) ||
            fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISDIR(info.st_mode))
            continue;
        if (unlinkat(dirfd(dir), entry->d_name, 0) == 0) ++deleted;
    }
    closedir(dir);
    return deleted;
}

// A drive's folder that is missing has no free space, whatever the file system around it has.
std::optional<std::string> side::MeasuredFolder(char letter) {
    auto folder = DriveFolder(letter);
    struct stat info;
    if (!folder || stat(folder->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return folder;
}

int64_t side::SystemFreeSpace(const std::string &folder) {
    struct statvfs space;
    if (statvfs(folder.c_str(), &space) != 0) return -1;
    return static_cast<int64_t>(space.f_bavail) * static_cast<int64_t>(space.f_frsize);
}

side::Failure side::LastFailure() {
    switch (errno) {
    case ELOOP:
        return Failure::LinkOnTheWay;
    case EWOULDBLOCK:
        return Failure::InUse;
    case EISDIR:
        return Failure::NotAFile;
    case ENOSPC:
        return Failure::DiskFull;
    default:
        return Failure::Other;
    }
}

std::string side::SystemErrorText() { return std::strerror(errno); }

} // namespace os
