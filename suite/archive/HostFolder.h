#pragma once
// The destination folder of an extraction, over the platform's held folder (os/Folder.h): each
// failure becomes an ArchiveError that names the file and says why, as the archive window
// shows it.
#include "platform/os/FileHandles.h"
#include "platform/os/Folder.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace suite {

// A file being written, held with an exclusive lock until it is closed, so that the
// installer's copy, which opens each file shared with nobody, cannot read it half-written.
class LockedFile {
  public:
    LockedFile(os::FileHandle file, std::string name) : file_(file), name_(std::move(name)) {}
    LockedFile(LockedFile &&other) noexcept;
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;
    ~LockedFile();

    // Writes all of `data`. Throws ArchiveError naming the file when the write fails.
    void Write(const void *data, size_t size);
    // Closes the file, which releases the lock. Throws ArchiveError when closing fails.
    void Close();

    os::FileHandle Handle() const { return file_; }

  private:
    os::FileHandle file_;
    std::string name_;
};

class HostFolder {
  public:
    // Opens the folder `path`, named as the platform names files (os/Paths.h), creating it and
    // its parents when missing. Throws ArchiveError when it cannot be made or opened.
    explicit HostFolder(const std::string &path);

    // Creates the folder `name` ('/' between folders) and the folders above it.
    void MakeFolder(const std::string &name);
    // Creates or empties the file `name` and locks it, creating the folders above it.
    LockedFile CreateFile(const std::string &name, bool executable);
    // Gives a file of this folder another name, replacing a file of that name.
    void Rename(const std::string &from, const std::string &to);
    // Deletes a file of this folder if there is one; a folder is left alone.
    void RemoveFile(const std::string &name);

  private:
    os::Folder folder_;
};

} // namespace suite
