#include "suite/archive/HostFolder.h"
#include "suite/archive/ArchiveError.h"
#include "suite/archive/EntryNames.h"
#include "suite/archive/Extract.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {
namespace {

[[noreturn]] void Fail(const std::string &what, const std::string &name, const std::string &why) {
    throw ArchiveError(what + " " + PrintableName(name) + ": " + why + ".");
}

[[noreturn]] void Fail(const std::string &what, const std::string &name, int error) {
    Fail(what, name, std::string(std::strerror(error)));
}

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

} // namespace

std::string OwnProgramPath() { return "/proc/self/exe"; }

LockedFile::LockedFile(LockedFile &&other) noexcept
    : fd_(other.fd_), name_(std::move(other.name_)) {
    other.fd_ = -1;
}

LockedFile::~LockedFile() {
    if (fd_ >= 0) close(fd_);
}

void LockedFile::Write(const void *data, size_t size) {
    const char *next = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd_, next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail("Could not write", name_, written < 0 ? errno : ENOSPC);
        next += written;
        size -= static_cast<size_t>(written);
    }
}

void LockedFile::Close() {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) Fail("Could not write", name_, errno);
}

HostFolder::HostFolder(const std::string &path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    fd_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) Fail("Could not create the folder", path, errno);
}

HostFolder::~HostFolder() { close(fd_); }

// Opens the first `count` components as folders, creating the missing ones; the caller
// closes the result.
int HostFolder::OpenFolders(const std::vector<std::string> &components, size_t count) {
    int folder = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (folder < 0) Fail("Could not open the folder", ".", errno);
    for (size_t i = 0; i < count; ++i) {
        if (mkdirat(folder, components[i].c_str(), 0755) != 0 && errno != EEXIST) {
            const int error = errno;
            close(folder);
            Fail("Could not create the folder", components[i], error);
        }
        const int inner =
            openat(folder, components[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        close(folder);
        if (inner < 0) Fail("Could not open the folder", components[i], error);
        folder = inner;
    }
    return folder;
}

void HostFolder::MakeFolder(const std::string &name) {
    const auto components = SplitName(name);
    close(OpenFolders(components, components.size()));
}

LockedFile HostFolder::CreateFile(const std::string &name, bool executable) {
    const auto components = SplitName(name);
    const int folder = OpenFolders(components, components.size() - 1);
    // Non-blocking, so that a pipe lying under the name cannot stall the open.
    const int fd =
        openat(folder, components.back().c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, executable ? 0755 : 0644);
    const int openError = errno;
    close(folder);
    if (fd < 0) Fail("Could not create", name, openError);
    LockedFile file(fd, name);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Fail("Could not create", name, "something other than a file lies under that name");
    }
    // Emptied only once locked, so that nobody who holds the file sees it change.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) Fail("Could not write", name, "another program is using it");
        Fail("Could not write", name, errno);
    }
    if (ftruncate(fd, 0) != 0) Fail("Could not write", name, errno);
    return file;
}

void HostFolder::Rename(const std::string &from, const std::string &to) {
    if (renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) Fail("Could not write", to, errno);
}

void HostFolder::RemoveFile(const std::string &name) { unlinkat(fd_, name.c_str(), 0); }

} // namespace suite
