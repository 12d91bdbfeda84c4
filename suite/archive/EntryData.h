#pragma once
// The bytes of one zip entry, written into its file and checked against the CRC-32 that the
// zip's directory gives: stored bytes are copied from the archive file a piece at a time,
// deflated ones are inflated whole where they fit in memory and piece by piece otherwise.
#include "suite/archive/ZipDirectory.h"
#include <cstdint>
#include <memory>

namespace suite {

class ArchiveFile;
class LockedFile;

// The CRC-32 of zip files, continued from `crc` (0 to start) over `size` bytes.
uint32_t Crc32(uint32_t crc, const void *data, size_t size);

class EntryWriter {
  public:
    // Deflated entries larger than `wholeLimit` bytes, packed or not, are inflated piece by
    // piece, so that memory stays bounded whatever the archive says.
    explicit EntryWriter(uint64_t wholeLimit = 128 << 20);
    EntryWriter(const EntryWriter &) = delete;
    EntryWriter &operator=(const EntryWriter &) = delete;
    ~EntryWriter();

    // Writes `entry`'s data, which begins at `dataOffset` of the archive's payload, into
    // `file`. Throws ArchiveError when the data is damaged (its CRC among others) or the file
    // cannot be written.
    void Write(const ArchiveFile &archive, const ZipEntryInfo &entry, uint64_t dataOffset,
               LockedFile &file);

  private:
    struct Buffers;
    void CopyStored(const ArchiveFile &archive, const ZipEntryInfo &entry, uint64_t dataOffset,
                    LockedFile &file);
    bool InflateWhole(const ArchiveFile &archive, const ZipEntryInfo &entry, uint64_t dataOffset,
                      LockedFile &file);
    void InflatePieces(const ArchiveFile &archive, const ZipEntryInfo &entry, uint64_t dataOffset,
                       LockedFile &file);

    uint64_t wholeLimit_;
    std::unique_ptr<Buffers> buffers_;
};

} // namespace suite
