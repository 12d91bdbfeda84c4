#pragma once
// The archive program's own file, read at given places. Its payload, which the trailer
// locates, is the zip; offsets below are within the payload, and nothing outside it is read.
// The trailer ends the file, or, when the program is signed, the part in front of its
// signature (SignedProgram.h).
#include "platform/os/FileHandles.h"
#include "suite/archive/Trailer.h"
#include "suite/archive/ZipDirectory.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace suite {

class ArchiveFile {
  public:
    // Opens the program file and finds its payload. Throws ArchiveError when the file cannot
    // be read, has no valid trailer, or has a signature that does not agree with it.
    explicit ArchiveFile(const std::string &programPath);
    ArchiveFile(const ArchiveFile &) = delete;
    ArchiveFile &operator=(const ArchiveFile &) = delete;
    ~ArchiveFile();

    uint64_t PayloadSize() const { return range_.size; }
    // Reads `size` bytes at `offset`; false unless all of them lie in the payload and are read.
    bool ReadAt(uint64_t offset, void *out, size_t size) const;
    PayloadReader Reader() const;

  private:
    os::FileHandle file_;
    PayloadRange range_;
};

} // namespace suite
