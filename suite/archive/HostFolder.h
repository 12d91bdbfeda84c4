#pragma once
// The destination folder on the host's file system: the only place where the suite archive
// program touches files by the host's own calls. Every name is followed one folder at a
// time without following links, so neither an archive name nor a link already lying in the
// folder can lead a write outside it.
#include <cstddef>
#include <string>
#include <vector>

namespace suite {

// A file being written, held with an exclusive lock until it is closed, so that the
// installer's copy, which opens each file shared with nobody, cannot read it half-written.
class LockedFile {
  public:
    LockedFile(int descriptor, std::string name) : fd_(descriptor), name_(std::move(name)) {}
    LockedFile(LockedFile &&other) noexcept;
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;
    ~LockedFile();

    // Writes all of `data`. Throws ArchiveError naming the file when the write fails.
    void Write(const void *data, size_t size);
    // Closes the file, which releases the lock. Throws ArchiveError when closing fails.
    void Close();

  private:
    int fd_;
    std::string name_;
};

class HostFolder {
  public:
    // Opens the host folder `path`, creating it and its parents when missing. Throws
    // ArchiveError when it cannot be made or opened.
    explicit HostFolder(const std::string &path);
    HostFolder(const HostFolder &) = delete;
    HostFolder &operator=(const HostFolder &) = delete;
    ~HostFolder();

    // Creates the folder `name` ('/' between folders) and the folders above it.
    void MakeFolder(const std::string &name);
    // Creates or empties the file `name` and locks it, creating the folders above it.
    LockedFile CreateFile(const std::string &name, bool executable);
    // Gives a file of this folder another name, replacing a file of that name.
    void Rename(const std::string &from, const std::string &to);
    // Deletes a file of this folder if there is one; a folder is left alone.
    void RemoveFile(const std::string &name);

  private:
    int OpenFolders(const std::vector<std::string> &components, size_t count);

    int fd_;
};

} // namespace suite
