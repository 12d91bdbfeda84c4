#pragma once
// The one way this side creates a file to write, shared by CreateExclusive and os::Folder.
#include "platform/os/FileHandles.h"
#include "platform/os/posix/Walk.h"

namespace os::posix {

// Creates the file of a place, or empties an existing one, held exclusively. Non-blocking, so
// that a pipe lying under the name cannot stall the open; refused when something other than a
// regular file lies there. The lock comes before the truncation, so a file held by another
// program is never emptied; and only a file that has bytes is truncated, since a truncation of
// a new file makes some file systems (ext4) flush the whole file at its close.
FileHandle CreateLocked(const Place &place, int access, int mode);

} // namespace os::posix
