#pragma once
// Between the code that both sides of this layer share (the sources beside this header) and
// each side (posix/, win32/): what a side answers with its own system calls, and the little
// that the shared code hands the sides. Nothing outside this layer includes it.
#include "platform/os/FileHandles.h"
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace os::side {

// Free space (Files.cpp). The host folder whose free space stands for a drive's (letter in
// either case), when the drive exists and that folder is there; and that folder's bytes free
// for an unprivileged user by the system's count, -1 when it gives none.
std::optional<std::string> MeasuredFolder(char letter);
int64_t SystemFreeSpace(const std::string &folder);

// Why the last change failed (Files.cpp): the failures the programs name in the same words on
// both systems, and the system's own words for any other.
enum class Failure { LinkOnTheWay, InUse, NotAFile, DiskFull, Other };
Failure LastFailure();
std::string SystemErrorText();

// Open files (FileHandles.cpp).
// Copies as many of `count` bytes as the system copies between two open files on its own,
// from `from`'s position, or from `offset` when given (leaving the position as it is), to
// `to`'s position; how many it copied, 0 where it has no such copy. Whatever is left, or
// failed, goes through the buffer, which then names the side that failed.
int64_t CopyInKernel(FileHandle from, std::optional<int64_t> offset, FileHandle to, int64_t count);

// Programs (Programs.cpp). The host path of the program file that `name` names (a full name,
// or one relative to the current folder) when it is a file; empty otherwise. The running
// program's own folder, with its last separator; empty when the system does not say.
std::string ProgramFile(const std::string &name);
std::string OwnFolder();
// Starts the program file found by FindProgram with the rest of its command line after its
// name, as WinExec describes.
bool StartWithArguments(const std::string &program, const std::string &arguments);

// Handed to the sides: a command line's first word (in double quotes if it holds spaces) and
// the rest of the line after it, as it stands; two empty texts when the line holds no word.
std::pair<std::string, std::string> SplitFirstWord(const std::string &line);

// Handed to the sides: the names of a name relative to a folder (os::Folder), split at each
// '/', empty ones kept.
std::vector<std::string> NamesBelow(const std::string &name);

} // namespace os::side
