#pragma once
// The payload of a self-extracting program, handed to libarchive as if it were a whole zip
// file: the reader sees only the byte range that the trailer names, which it reads, seeks
// and skips through callbacks in blocks of 1 MiB.
#include "suite/archive/LibArchive.h"
#include "suite/archive/Trailer.h"
#include <fstream>
#include <string>
#include <vector>

namespace suite {

class PayloadSource {
  public:
    // Opens the program file and finds its payload. Throws ArchiveError when the file
    // cannot be read or has no valid trailer.
    explicit PayloadSource(const std::string &programPath);
    PayloadSource(const PayloadSource &) = delete;
    PayloadSource &operator=(const PayloadSource &) = delete;

    // Opens `reader` on the payload; the source must outlive the reader's use.
    int OpenReader(archive *reader);

  private:
    static la_ssize_t Read(archive *reader, void *self, const void **buffer);
    static la_int64_t Seek(archive *reader, void *self, la_int64_t offset, int whence);
    static la_int64_t Skip(archive *reader, void *self, la_int64_t request);
    bool ReadAt(uint64_t fileOffset, size_t size);

    std::ifstream file_;
    PayloadRange range_;
    uint64_t position_ = 0;              // within the payload
    uint64_t filePosition_ = UINT64_MAX; // where the stream stands, when known
    std::vector<char> block_;
};

} // namespace suite
