#pragma once
// The central directory of the zip payload: what each entry is and where its bytes lie, read
// straight from the zip's records so that extraction can copy a stored entry's bytes from the
// archive file at their offset. The archive comes from outside: every size and offset is
// checked against the payload before it is used.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace suite {

enum class EntryKind { File, Folder, Other };

struct ZipEntryInfo {
    std::string name;
    EntryKind kind = EntryKind::File;
    bool executable = false;
    bool deflated = false; // otherwise stored
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    uint64_t localHeaderOffset = 0;
};

struct ZipDirectory {
    std::vector<ZipEntryInfo> entries; // in the directory's order
    uint64_t directoryOffset = 0;      // entries' data all lies before it
};

// Reads `size` bytes at `offset` within the payload into `out`; false unless all are there.
using PayloadReader = std::function<bool(uint64_t offset, void *out, size_t size)>;

// Reads the directory of a payload of `payloadSize` bytes. Throws ArchiveError ("The archive
// is damaged (...)") when the records are missing or inconsistent, or an entry is encrypted,
// split over disks, or compressed other than by deflate.
ZipDirectory ReadZipDirectory(const PayloadReader &read, uint64_t payloadSize);

// Where `entry`'s data begins within the payload, from its local header, which must name the
// same entry; the data must end before the directory. Throws ArchiveError otherwise.
uint64_t EntryDataOffset(const PayloadReader &read, const ZipDirectory &directory,
                         const ZipEntryInfo &entry);

} // namespace suite
