#pragma once
// Open files for the rtl's file stream. Every open takes a lock on the file, exclusive or shared,
// so that a file held "shared with nobody" cannot be opened by anyone who asks the same way,
// whether in this process or in another program (the suite archive program holds its files
// like this while it writes them).
#include <cstddef>
#include <cstdint>
#include <string>

namespace os {

using FileHandle = intptr_t;
inline constexpr FileHandle NoFile = -1;

// Opens an existing regular file, named as in Paths.h, for reading only. Exclusive: fails while
// anyone holds it; otherwise fails only while someone holds it exclusively. NoFile on failure.
FileHandle OpenForReading(const std::string &path, bool exclusive);

// Creates a regular file, or empties an existing one, for reading and writing, held
// exclusively. A file that someone else holds is refused and left as it is; so is a name that
// leads through a link (Files.h). NoFile on failure.
FileHandle CreateExclusive(const std::string &path);

// False when the file's last bytes could not be written (some file systems report it only
// here).
bool CloseFile(FileHandle file);

int64_t FileSize(FileHandle file);
int64_t FilePosition(FileHandle file);
bool SetFilePosition(FileHandle file, int64_t position);

// Read or write `count` bytes at the file's position; fewer only at the end of the file or on
// an error.
int64_t ReadBytes(FileHandle file, void *buffer, int64_t count);
int64_t WriteBytes(FileHandle file, const void *buffer, int64_t count);

// Reads `count` bytes at `offset` of the file, leaving its position as it is; fewer only at the
// end of the file or on an error. This and CopyBytesAt may work on one file from several
// threads at once.
int64_t ReadBytesAt(FileHandle file, int64_t offset, void *buffer, int64_t count);

enum class CopyOutcome { Complete, ReadShort, WriteShort };

// Copies `count` bytes from one file's position to the other's, inside the kernel where the file
// systems allow it and through a buffer where they do not.
CopyOutcome CopyBytes(FileHandle from, FileHandle to, int64_t count);

// Copies `count` bytes at `offset` of `from`, whose position stays as it is, to `to`'s position,
// inside the kernel where the file systems allow it and through a buffer where they do not.
CopyOutcome CopyBytesAt(FileHandle from, int64_t offset, FileHandle to, int64_t count);

// The buffered way alone, through 1 MiB at a time.
CopyOutcome CopyBytesBuffered(FileHandle from, FileHandle to, int64_t count);

// Gives the open file a second name, `path`, without copying a byte: only where nothing lies
// under that name yet and the name is on the same drive, its folder reached as Files.h says.
// False otherwise (another drive, a name taken, a system without such names): the caller then
// copies.
bool AddFileName(FileHandle file, const std::string &path);

} // namespace os
