#include "platform/os/posix/Walk.h"
#include "platform/os/Paths.h"
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os::posix {
namespace {

bool IsLink(int folder, const std::string &name) {
    struct stat info;
    return fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

bool Exists(int folder, const std::string &name) {
    struct stat info;
    return fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Opens the folder `name` of `folder`, made first when asked. A link in its place is refused
// with ELOOP, whatever it points at.
Descriptor Step(int folder, const std::string &name, bool create) {
    if (create && mkdirat(folder, name.c_str(), 0777) != 0 && errno != EEXIST) return Descriptor();
    Descriptor inner(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner.Valid() && IsLink(folder, name)) errno = ELOOP;
    return inner;
}

Descriptor OpenStart(const std::string &start) {
    return Descriptor(open(start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) close(fd_);
}

int Descriptor::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::string MatchIn(int folder, const std::string &name) {
    if (name == "." || name == ".." || Exists(folder, name)) return name;
    const int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0) close(copy);
        return name;
    }
    std::string found = name;
    while (dirent *entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::optional<Place> PlaceBelow(Descriptor start, const std::vector<std::string> &names,
                                bool create) {
    if (!start.Valid()) return std::nullopt;
    if (names.empty()) return Place{std::move(start), "."};
    Descriptor folder = std::move(start);
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        folder = Step(folder.Get(), MatchIn(folder.Get(), names[i]), create);
        if (!folder.Valid()) return std::nullopt;
    }
    std::string last = MatchIn(folder.Get(), names.back());
    return Place{std::move(folder), std::move(last)};
}

std::optional<Place> PlaceOf(const std::string &path, bool create) {
    Route route = RouteOf(path);
    return PlaceBelow(OpenStart(route.start), route.names, create);
}

Descriptor OpenFolderBelow(Descriptor start, const std::vector<std::string> &names, bool create) {
    const auto place = PlaceBelow(std::move(start), names, create);
    return place ? Step(place->folder.Get(), place->name, create) : Descriptor();
}

Descriptor OpenFolder(const std::string &path, bool create) {
    Route route = RouteOf(path);
    return OpenFolderBelow(OpenStart(route.start), route.names, create);
}

bool DeleteIn(const Place &place) {
    struct stat info;
    if (fstatat(place.folder.Get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISDIR(info.st_mode)) return false;
    return unlinkat(place.folder.Get(), place.name.c_str(), 0) == 0;
}

Descriptor OpenIn(const Place &place, int flags, int mode) {
    Descriptor file(
        openat(place.folder.Get(), place.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!file.Valid() && IsLink(place.folder.Get(), place.name)) errno = ELOOP;
    return file;
}

namespace {

bool IsHostPath(const std::string &path) { return !path.empty() && path[0] == '/'; }

} // namespace

Descriptor OpenExisting(const std::string &path, int flags) {
    if (path.empty()) return Descriptor();
    if (IsHostPath(path)) return Descriptor(open(HostPath(path).c_str(), flags | O_CLOEXEC));
    const auto place = PlaceOf(path, false);
    return place ? OpenIn(*place, flags) : Descriptor();
}

bool StatExisting(const std::string &path, struct stat &info) {
    if (path.empty()) return false;
    if (IsHostPath(path)) return stat(HostPath(path).c_str(), &info) == 0;
    const auto place = PlaceOf(path, false);
    return place &&
           fstatat(place->folder.Get(), place->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace os::posix
