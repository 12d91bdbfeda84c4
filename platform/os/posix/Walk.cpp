#include "platform/os/posix/Walk.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Names.h"
#include "platform/os/Paths.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {
namespace posix {

// A folder kept for a thread, and its entries by their names in lower case, once a name
// missing there has been matched ignoring case (MatchInKept).
struct KeptFolder {
    Descriptor descriptor;
    std::optional<std::map<std::string, std::string>> entries;
};

} // namespace posix

struct KeptFolders::Table {
    std::map<std::string, posix::KeptFolder> folders;
    Table *outer = nullptr; // the table of a KeptFolders living around this one
};

} // namespace os

namespace os::posix {
namespace {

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

// Under /dev/null, a character device, nothing can exist or be created.
std::string NoSuchDrive(char letter) { return std::string("/dev/null/") + letter + ':'; }

bool HasDriveLetter(const std::string &path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool ClimbsUp(const std::string &path) {
    for (const std::string &name : Components(path))
        if (name == "..") return true;
    return false;
}

// A relative name that climbs is made whole first, from the current folder's drive, so that it
// too stops at the drive's root; under no drive it stays relative.
std::optional<Route> WholeFromCurrentDrive(const std::string &path) {
    const std::string current = CurrentHostFolder();
    const auto drive = current.empty() ? std::nullopt : DriveOf(current);
    if (!drive) return std::nullopt;
    std::vector<std::string> names = Components(current.substr(drive->folder.size()));
    for (std::string &name : Components(path))
        names.push_back(std::move(name));
    return Route{drive->folder, WithinRoot(names)};
}

} // namespace

std::string CurrentHostFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// A host path starts from the drive that holds it, so that only the drive's own folder is
// taken as it is.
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
    if (ClimbsUp(path))
        if (auto whole = WholeFromCurrentDrive(path)) return *std::move(whole);
    return {".", Components(path)};
}

namespace {

bool IsLink(int folder, const std::string &name) {
    struct stat info;
    return fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

bool Exists(int folder, const std::string &name) {
    struct stat info;
    return fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Hands the name of each entry of the open folder, from where its descriptor stands, to
// `visit` until it returns true, reading them straight from the system a buffer at a time;
// false when they could not all be read.
template <typename Visit> bool VisitEntries(int folder, Visit visit) {
    alignas(dirent64) char buffer[16384];
    ssize_t count;
    while ((count = getdents64(folder, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < count;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            if (visit(entry->d_name)) return true;
            at += entry->d_reclen;
        }
    }
    return count == 0;
}

// Opens the folder `name` of `folder`, made first when asked. A link in its place is refused
// with ELOOP, whatever it points at.
Descriptor Step(int folder, const std::string &name, bool create) {
    if (create && mkdirat(folder, name.c_str(), 0777) != 0 && errno != EEXIST) return Descriptor();
    Descriptor inner(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner.Valid() && IsLink(folder, name)) errno = ELOOP;
    return inner;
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

namespace {

// The entry whose name equals `name` ignoring case, from where the descriptor `readable` of
// the folder stands.
std::optional<std::string> ReadMatch(int readable, const std::string &name) {
    std::optional<std::string> found;
    VisitEntries(readable, [&](const char *entry) {
        if (SameName(entry, name)) found = entry;
        return found.has_value();
    });
    return found;
}

// The key under which SameName finds a name: each letter in lower case.
std::string Lower(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Every entry of the folder by its name in lower case, read through its own descriptor from
// its start; nothing when they cannot be read.
std::optional<std::map<std::string, std::string>> ReadEntries(int folder) {
    if (lseek(folder, 0, SEEK_SET) != 0) return std::nullopt;
    std::map<std::string, std::string> entries;
    const bool read = VisitEntries(folder, [&entries](const char *entry) {
        entries.emplace(Lower(entry), entry);
        return false;
    });
    return read ? std::optional(std::move(entries)) : std::nullopt;
}

// MatchIn for a kept folder, whose descriptor nothing else reads. Its entries are read once;
// a name found missing is counted among them from then on, as its caller is about to make it,
// and an entry in another case is looked for again before it is given, so a deleted one is not.
// So what this layer adds there is found in any case, while an entry that something else adds
// meanwhile is found only under its exact name: a program keeps folders for work it does in
// them alone, such as an installation's placement. Once the entries are read, a name that none
// of them matches in another case is given as it is without asking the system whether it is
// there: whether it is or not, it is the name to use.
std::string MatchInKept(KeptFolder &kept, const std::string &name) {
    const int folder = kept.descriptor.Get();
    if (name == "." || name == "..") return name;
    if (!kept.entries && Exists(folder, name)) return name;
    for (int reads = 0; reads < 2; ++reads) {
        if (!kept.entries) kept.entries = ReadEntries(folder);
        if (!kept.entries) return name;
        const auto [entry, added] = kept.entries->emplace(Lower(name), name);
        if (added || entry->second == name || Exists(folder, name)) return name;
        if (Exists(folder, entry->second)) return entry->second;
        kept.entries.reset();
    }
    return name;
}

} // namespace

// The entries are read through a descriptor of the folder's own, so that no reader elsewhere
// of the folder's descriptor loses its place.
std::string MatchIn(int folder, const std::string &name) {
    if (name == "." || name == ".." || Exists(folder, name)) return name;
    const Descriptor own(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return own.Valid() ? ReadMatch(own.Get(), name).value_or(name) : name;
}

} // namespace os::posix

namespace os {

// The route's start, then each name below it as the walk matches it, but through links, as the
// host follows them: a host path is what the host resolves.
std::string HostPath(const std::string &path) {
    const posix::Route route = posix::RouteOf(path);
    std::string host = route.start == "." ? std::string() : route.start;
    posix::Descriptor folder(open(route.start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const std::string &name : route.names) {
        const std::string matched = folder.Valid() ? posix::MatchIn(folder.Get(), name) : name;
        if (!host.empty() && host.back() != '/') host += '/';
        host += matched;
        if (folder.Valid())
            folder = posix::Descriptor(
                openat(folder.Get(), matched.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    return host.empty() ? "." : host;
}

} // namespace os

namespace os::posix {

std::optional<Place> PlaceBelow(int start, const std::vector<std::string> &names, bool create,
                                LastName last) {
    if (start < 0 && start != AT_FDCWD) return std::nullopt;
    if (names.empty()) return Place{Descriptor(), start, "."};
    Descriptor held;
    int folder = start;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        held = Step(folder, MatchIn(folder, names[i]), create);
        if (!held.Valid()) return std::nullopt;
        folder = held.Get();
    }
    std::string name = last == LastName::Matched ? MatchIn(folder, names.back()) : names.back();
    return Place{std::move(held), folder, std::move(name)};
}

Descriptor OpenFolderBelow(int start, const std::vector<std::string> &names, bool create) {
    const auto place = PlaceBelow(start, names, create);
    return place ? Step(place->folder, place->name, create) : Descriptor();
}

namespace {

// The folders kept while a KeptFolders lives on this thread, the innermost one's, by the route
// that reached each: its start and the names below it, each followed by a zero byte, which no
// name holds.
thread_local KeptFolders::Table *keptFolders = nullptr;

std::string KeyOf(const std::string &start, const std::vector<std::string> &names) {
    std::string key = start;
    key += '\0';
    for (const std::string &name : names) {
        key += name;
        key += '\0';
    }
    return key;
}

// The start of a route, open; the current folder is borrowed as it is.
Descriptor OpenStart(const std::string &start) {
    return Descriptor(open(start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

int StartOf(const std::string &start, Descriptor &opened) {
    if (start == ".") return AT_FDCWD;
    opened = OpenStart(start);
    return opened.Get();
}

// A place whose folder is the start opened for it holds the start.
std::optional<Place> Holding(std::optional<Place> place, Descriptor &start) {
    if (place && !place->held.Valid() && place->folder == start.Get())
        place->held = std::move(start);
    return place;
}

// The folder holding the route's last name, found among the kept ones or reached and kept.
std::optional<Place> PlaceThroughKept(KeptFolders::Table &kept, const Route &route, LastName last) {
    const std::vector<std::string> folders(route.names.begin(), route.names.end() - 1);
    const std::string key = KeyOf(route.start, folders);
    auto found = kept.folders.find(key);
    if (found == kept.folders.end()) {
        Descriptor start;
        Descriptor folder = OpenFolderBelow(StartOf(route.start, start), folders, false);
        if (!folder.Valid()) return std::nullopt;
        found = kept.folders.emplace(key, KeptFolder{std::move(folder), std::nullopt}).first;
    }
    KeptFolder &folder = found->second;
    const std::string &name = route.names.back();
    return Place{Descriptor(), folder.descriptor.Get(),
                 last == LastName::Matched ? MatchInKept(folder, name) : name};
}

} // namespace

std::optional<Place> PlaceOf(const std::string &path, bool create, LastName last) {
    const Route route = RouteOf(path);
    if (keptFolders && !create && route.start != "." && !route.names.empty())
        return PlaceThroughKept(*keptFolders, route, last);
    Descriptor start;
    return Holding(PlaceBelow(StartOf(route.start, start), route.names, create, last), start);
}

std::optional<std::string> OtherCase(const Place &place) {
    if (errno != ENOENT) return std::nullopt;
    std::string matched = MatchIn(place.folder, place.name);
    errno = ENOENT;
    if (matched == place.name) return std::nullopt;
    return matched;
}

Descriptor OpenFolder(const std::string &path, bool create) {
    const Route route = RouteOf(path);
    Descriptor start;
    return OpenFolderBelow(StartOf(route.start, start), route.names, create);
}

void ForgetKeptFolders() {
    if (keptFolders) keptFolders->folders.clear();
}

// Without AT_REMOVEDIR, the system never removes a folder (EISDIR), so nothing needs to look
// at the entry first.
bool DeleteIn(const Place &place) {
    if (unlinkat(place.folder, place.name.c_str(), 0) == 0) return true;
    const auto other = OtherCase(place);
    return other && unlinkat(place.folder, other->c_str(), 0) == 0;
}

Descriptor OpenIn(const Place &place, int flags, int mode) {
    Descriptor file(openat(place.folder, place.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!file.Valid() && IsLink(place.folder, place.name)) errno = ELOOP;
    return file;
}

namespace {

bool IsHostPath(const std::string &path) { return !path.empty() && path[0] == '/'; }

} // namespace

// The name as given is tried first, as most names are, and matched ignoring case only when
// nothing lies under it.
Descriptor OpenExisting(const std::string &path, int flags) {
    if (path.empty()) return Descriptor();
    if (IsHostPath(path)) return Descriptor(open(HostPath(path).c_str(), flags | O_CLOEXEC));
    const auto place = PlaceOf(path, false, LastName::AsGiven);
    if (!place) return Descriptor();
    Descriptor file = OpenIn(*place, flags);
    if (file.Valid()) return file;
    const auto other = OtherCase(*place);
    return other ? OpenIn(Place{Descriptor(), place->folder, *other}, flags) : Descriptor();
}

bool StatExisting(const std::string &path, struct stat &info) {
    if (path.empty()) return false;
    if (IsHostPath(path)) return stat(HostPath(path).c_str(), &info) == 0;
    const auto place = PlaceOf(path, false);
    return place && fstatat(place->folder, place->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace os::posix

namespace os {

KeptFolders::KeptFolders() : table_(std::make_unique<Table>()) {
    table_->outer = std::exchange(posix::keptFolders, table_.get());
}

KeptFolders::~KeptFolders() { posix::keptFolders = table_->outer; }

} // namespace os
