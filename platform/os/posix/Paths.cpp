#include "platform/os/Paths.h"
#include "platform/os/Drives.h"
#include "platform/os/posix/Walk.h"
#include <cctype>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

bool Exists(const std::string &hostPath) {
    struct stat info;
    return lstat(hostPath.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` ignoring case, or `name` itself.
std::string MatchIgnoringCase(const std::string &folder, const std::string &name) {
    const posix::Descriptor opened(
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return opened.Valid() ? posix::MatchIn(opened.Get(), name) : name;
}

std::vector<std::string> Components(const std::string &path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// A drive is a root of its own: "." goes and ".." never climbs above the drive's folder.
std::vector<std::string> WithinRoot(const std::vector<std::string> &names) {
    std::vector<std::string> kept;
    for (const std::string &name : names) {
        if (name == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (name != ".") {
            kept.push_back(name);
        }
    }
    return kept;
}

// `base` ("" for the current folder) followed by the names, each matched ignoring case.
std::string Append(std::string result, const std::vector<std::string> &names) {
    for (std::string name : names) {
        const std::string folder = result;
        if (!result.empty() && result.back() != '/') result += '/';
        if (!Exists(result + name)) name = MatchIgnoringCase(folder, name);
        result += name;
    }
    return result.empty() ? "." : result;
}

std::string CurrentHostFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Under /dev/null, a character device, nothing can exist or be created.
std::string NoSuchDrive(char letter) { return std::string("/dev/null/") + letter + ':'; }

std::string OnDrive(char letter, const std::string &rest) {
    const auto folder = DriveFolder(letter);
    if (!folder) return NoSuchDrive(letter);
    return Append(*folder, WithinRoot(Components(rest)));
}

std::string OnCurrentDrive(const std::string &rest) {
    const auto drive = DriveOf(CurrentHostFolder());
    return Append(drive ? drive->folder : "/", WithinRoot(Components(rest)));
}

bool HasDriveLetter(const std::string &path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool ClimbsUp(const std::string &path) {
    for (const std::string &name : Components(path))
        if (name == "..") return true;
    return false;
}

} // namespace

std::string HostPath(const std::string &path) {
    if (HasDriveLetter(path)) return OnDrive(path[0], path.substr(2));
    if (!path.empty() && path[0] == '\\') return OnCurrentDrive(path);
    if (!path.empty() && path[0] == '/') return Append("/", Components(path));
    // A relative path that climbs is made whole first, so that it too stops at the drive's root.
    if (ClimbsUp(path)) {
        const std::string current = GetCurrentDir();
        if (HasDriveLetter(current)) return OnDrive(current[0], current.substr(2) + '\\' + path);
    }
    return Append("", Components(path));
}

namespace posix {

// The same cases as HostPath. A host path starts from the drive that holds it, so that only the
// drive's own folder is taken as it is.
Route RouteOf(const std::string &path) {
    if (HasDriveLetter(path)) {
        const auto folder = DriveFolder(path[0]);
        return {folder ? *folder : NoSuchDrive(path[0]), WithinRoot(Components(path.substr(2)))};
    }
    if (!path.empty() && path[0] == '\\') {
        const auto drive = DriveOf(CurrentHostFolder());
        return {drive ? drive->folder : "/", WithinRoot(Components(path))};
    }
    if (!path.empty() && path[0] == '/') {
        const auto drive = DriveOf(path);
        if (!drive) return {"/", Components(path)};
        return {drive->folder, Components(path.substr(drive->folder.size()))};
    }
    if (ClimbsUp(path)) {
        const std::string current = GetCurrentDir();
        if (HasDriveLetter(current)) return RouteOf(current + '\\' + path);
    }
    return {".", Components(path)};
}

} // namespace posix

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
    std::string current = CurrentHostFolder();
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
