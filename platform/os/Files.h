#pragma once
// Tests and changes of files and folders, named as in Paths.h. None of them throws: each
// answers yes or no, as the programs only look at the outcome, if at all.
//
// Every change here and in FileHandles.h and Folder.h goes down from the drive's folder one
// folder at a time and never through a link: a name that leads through a link below the
// drive's folder is refused, and a link in the place of a file is the file itself (deleting it
// leaves what it points at alone). The drive's own folder may be reached through links, as
// the user named it. LastErrorText then says "a link lies on the way".
//
// What is only read or run is found the same way: the tests below, the files opened for
// reading (FileHandles.h, ReadWholeFile) and the programs started (Programs.h). A link in the
// place of a file is then an entry that is not a folder, which cannot be opened or started.
// Only a host path (Paths.h) is resolved as the host resolves it: it names what the host
// gives a program, such as its own file, rather than a place on a drive that others can write.
#include <cstdint>
#include <memory>
#include <string>

namespace os {

// True when the name finds an entry that is not a folder.
bool FileExists(const std::string &path);

// True when the name finds a folder.
bool DirectoryExists(const std::string &path);

// Creates one folder; its parent must exist already.
bool CreateDir(const std::string &path);

// Removes a folder, which must be empty.
bool RemoveDir(const std::string &path);

// Deletes a file; never a folder.
bool DeleteFile(const std::string &path);

// Deletes every file in the folder that the target system would take for `name`, whose
// names differ only in letter case there; folders are left alone. How many were deleted.
int DeleteFileAnyCase(const std::string &folder, const std::string &name);

// Bytes free for an unprivileged user on the drive (letter in either case); -1 when the drive
// is not in the table or its folder is missing or cannot be read.
int64_t DiskFree(char letter);

// While one lives, each folder that this thread's tests and changes above reach by a name
// that starts from a drive is kept open once reached, and found again there for the next name in
// it instead of going down from the drive's folder anew: a program that works on many files in
// a few folders makes one walk per folder. A kept folder is the one reached then, without a
// link, wherever it has been moved since; once this layer removes a folder, none is kept any
// more. Names relative to the current folder start from it as it is at each call.
class KeptFolders {
  public:
    KeptFolders();
    ~KeptFolders();
    KeptFolders(const KeptFolders &) = delete;
    KeptFolders &operator=(const KeptFolders &) = delete;

    struct Table; // each system's own

  private:
    std::unique_ptr<Table> table_;
};

// Why the last failed change of this layer failed, in words for a message: "No space left on
// device", "another program is using it", "a link lies on the way".
std::string LastErrorText();

} // namespace os
