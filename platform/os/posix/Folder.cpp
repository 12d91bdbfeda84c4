#include "platform/os/Folder.h"
#include "platform/os/posix/Walk.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace os {
namespace {

std::vector<std::string> SplitName(const std::string &name) {
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        components.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

posix::Descriptor Copy(intptr_t handle) {
    return posix::Descriptor(fcntl(static_cast<int>(handle), F_DUPFD_CLOEXEC, 0));
}

} // namespace

Folder::~Folder() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
}

bool Folder::Open(const std::string &path) {
    posix::Descriptor folder = posix::OpenFolder(path, true);
    if (!folder.Valid()) return false;
    if (handle_ >= 0) close(static_cast<int>(handle_));
    handle_ = folder.Release();
    return true;
}

bool Folder::MakeFolder(const std::string &name) {
    return posix::OpenFolderBelow(Copy(handle_), SplitName(name), true).Valid();
}

// Non-blocking, so that a pipe lying under the name cannot stall the open; emptied only once
// locked, so that nobody who holds the file sees it change, and only when it has bytes (see
// CreateExclusive).
FileHandle Folder::CreateFile(const std::string &name, bool executable) {
    const auto place = posix::PlaceBelow(Copy(handle_), SplitName(name), true);
    if (!place) return NoFile;
    posix::Descriptor file =
        posix::OpenIn(*place, O_WRONLY | O_CREAT | O_NONBLOCK, executable ? 0777 : 0666);
    struct stat info;
    if (!file.Valid() || fstat(file.Get(), &info) != 0) return NoFile;
    if (!S_ISREG(info.st_mode)) {
        errno = EISDIR;
        return NoFile;
    }
    if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0 || fcntl(file.Get(), F_SETFL, 0) != 0)
        return NoFile;
    if (info.st_size != 0 && ftruncate(file.Get(), 0) != 0) return NoFile;
    return file.Release();
}

bool Folder::Rename(const std::string &from, const std::string &to) {
    const auto source = posix::PlaceBelow(Copy(handle_), SplitName(from), false);
    const auto target = posix::PlaceBelow(Copy(handle_), SplitName(to), false);
    return source && target &&
           renameat(source->folder.Get(), source->name.c_str(), target->folder.Get(),
                    target->name.c_str()) == 0;
}

bool Folder::DeleteFile(const std::string &name) {
    const auto place = posix::PlaceBelow(Copy(handle_), SplitName(name), false);
    return place && posix::DeleteIn(*place);
}

std::string LastErrorText() {
    switch (errno) {
    case ELOOP:
        return "a link lies on the way";
    case EWOULDBLOCK:
        return "another program is using it";
    case EISDIR:
        return "something other than a file lies under that name";
    default:
        return std::strerror(errno);
    }
}

} // namespace os
