#include "platform/os/FileHandles.h"
#include "platform/os/Sides.h"
#include "platform/os/posix/LockedFiles.h"
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

// Keeps only a regular file, locked as asked without waiting, and then blocking again.
FileHandle LockedRegular(posix::Descriptor file, int lock) {
    struct stat info;
    if (!file.Valid() || fstat(file.Get(), &info) != 0) return NoFile;
    if (!S_ISREG(info.st_mode)) {
        errno = EISDIR;
        return NoFile;
    }
    if (flock(file.Get(), lock | LOCK_NB) != 0 || fcntl(file.Get(), F_SETFL, 0) != 0) return NoFile;
    return file.Release();
}

// Opens without blocking, so that a name that finds a pipe or a device is refused at once
// instead of waiting for a writer.
FileHandle OpenLocked(const std::string &path, int flags, int lock) {
    return LockedRegular(posix::OpenExisting(path, flags | O_NONBLOCK), lock);
}

int Fd(FileHandle file) { return static_cast<int>(file); }

} // namespace

FileHandle posix::CreateLocked(const Place &place, int access, int mode) {
    const FileHandle file =
        LockedRegular(OpenIn(place, access | O_CREAT | O_NONBLOCK, mode), LOCK_EX);
    if (file != NoFile && FileSize(file) != 0 && ftruncate(Fd(file), 0) != 0) {
        CloseFile(file);
        return NoFile;
    }
    return file;
}

// The open file itself is named, through its entry under /proc, so a file put in the place of
// the one opened cannot be named instead.
bool AddFileName(FileHandle file, const std::string &path) {
    const auto place = path.empty() ? std::nullopt : posix::PlaceOf(path, false);
    const std::string opened = "/proc/self/fd/" + std::to_string(Fd(file));
    return place && linkat(AT_FDCWD, opened.c_str(), place->folder, place->name.c_str(),
                           AT_SYMLINK_FOLLOW) == 0;
}

FileHandle OpenForReading(const std::string &path, bool exclusive) {
    return OpenLocked(path, O_RDONLY, exclusive ? LOCK_EX : LOCK_SH);
}

FileHandle CreateExclusive(const std::string &path) {
    const auto place = path.empty() ? std::nullopt : posix::PlaceOf(path, false);
    return place ? posix::CreateLocked(*place, O_RDWR, 0666) : NoFile;
}

bool CloseFile(FileHandle file) { return file == NoFile || close(Fd(file)) == 0 || errno == EINTR; }

int64_t FileSize(FileHandle file) {
    struct stat info;
    return fstat(Fd(file), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

int64_t FilePosition(FileHandle file) { return lseek(Fd(file), 0, SEEK_CUR); }

bool SetFilePosition(FileHandle file, int64_t position) {
    return position >= 0 && lseek(Fd(file), position, SEEK_SET) == position;
}

int64_t ReadBytes(FileHandle file, void *buffer, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t got = read(Fd(file), static_cast<char *>(buffer) + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += got;
    }
    return done;
}

int64_t ReadBytesAt(FileHandle file, int64_t offset, void *buffer, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t got =
            pread(Fd(file), static_cast<char *>(buffer) + done, count - done, offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += got;
    }
    return done;
}

int64_t WriteBytes(FileHandle file, const void *buffer, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t put = write(Fd(file), static_cast<const char *>(buffer) + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put == 0) errno = ENOSPC;
        if (put <= 0) break;
        done += put;
    }
    return done;
}

// What the kernel refuses, or any error, is left to the buffer.
int64_t side::CopyInKernel(FileHandle from, std::optional<int64_t> offset, FileHandle to,
                           int64_t count) {
    int64_t copied = 0;
    while (copied < count) {
        const size_t chunk = static_cast<size_t>(std::min<int64_t>(count - copied, 1 << 30));
        loff_t at = offset ? *offset + copied : 0;
        const ssize_t done =
            copy_file_range(Fd(from), offset ? &at : nullptr, Fd(to), nullptr, chunk, 0);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) break;
        copied += done;
    }
    return copied;
}

} // namespace os
