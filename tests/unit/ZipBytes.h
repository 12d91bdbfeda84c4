#pragma once
// Zips written byte by byte for the archive tests, over zlib, the same on every system the
// tests run on: so that no fixture depends on the build's packer, which exists on the host
// alone, and so that a test can write what our packer never would (links, devices, zip64
// records, sizes after the data, a CRC left out).
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace archive_test {

// File types as a zip's Unix mode bits give them.
inline constexpr unsigned kFileType = 0100000;
inline constexpr unsigned kFolderType = 0040000;
inline constexpr unsigned kLinkType = 0120000;
inline constexpr unsigned kCharDeviceType = 0020000;

// One entry of a zip made by hand. A link's content is the name it points to.
struct ZipEntry {
    ZipEntry(std::string entryName, std::string entryContent, unsigned entryType = kFileType,
             std::string entryLinkTarget = "")
        : name(std::move(entryName)), content(std::move(entryContent)), type(entryType),
          linkTarget(std::move(entryLinkTarget)) {}

    std::string name;
    std::string content;
    unsigned type;
    std::string linkTarget;
};

// How the zip is written; by default each entry stored, with its CRC and sizes in front of it.
struct ZipOptions {
    bool deflate = false;        // files deflated; folders and links stay stored
    bool zip64 = false;          // every size and offset in zip64 records
    bool sizesAfterData = false; // as a writer that streams does: behind each entry's data
    bool writeCrc = true;        // false leaves every CRC at 0
};

namespace zip_bytes {

inline void PutU16(std::string &out, uint64_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
inline void PutU32(std::string &out, uint64_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, (value >> 16) & 0xFFFF);
}
inline void PutU64(std::string &out, uint64_t value) {
    PutU32(out, value & 0xFFFFFFFF);
    PutU32(out, value >> 32);
}

// Raw deflate, as a zip holds it.
inline std::string Deflate(const std::string &data) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// What the records of one entry say about it.
struct Record {
    const ZipEntry *entry;
    uint64_t offset, size, compressedSize;
    uint32_t crc;
    unsigned method, flags;
};

constexpr unsigned kDosDate = (20 << 9) | (1 << 5) | 1; // 2000-01-01
constexpr uint64_t kFull32 = 0xFFFFFFFF;

// The zip64 extra field with the sizes and, in the directory, the offset.
inline std::string Zip64Extra(const Record &record, bool central) {
    std::string extra;
    PutU16(extra, 0x0001);
    PutU16(extra, central ? 24 : 16);
    PutU64(extra, record.size);
    PutU64(extra, record.compressedSize);
    if (central) PutU64(extra, record.offset);
    return extra;
}

// The fields a local header and a directory record share, from "version needed" to the
// name's length.
inline void PutCommonFields(std::string &out, const Record &record, bool zip64, bool central) {
    const bool after = (record.flags & 0x08) != 0 && !central;
    PutU16(out, zip64 ? 45 : 20);
    PutU16(out, record.flags);
    PutU16(out, record.method);
    PutU16(out, 0);
    PutU16(out, kDosDate);
    PutU32(out, after ? 0 : record.crc);
    PutU32(out, after ? 0 : zip64 ? kFull32 : record.compressedSize);
    PutU32(out, after ? 0 : zip64 ? kFull32 : record.size);
    PutU16(out, record.entry->name.size());
}

inline void PutLocalHeader(std::string &out, const Record &record, bool zip64) {
    const std::string extra = zip64 ? Zip64Extra(record, false) : "";
    PutU32(out, 0x04034b50);
    PutCommonFields(out, record, zip64, false);
    PutU16(out, extra.size());
    out += record.entry->name + extra;
}

inline void PutDataDescriptor(std::string &out, const Record &record, bool zip64) {
    PutU32(out, 0x08074b50);
    PutU32(out, record.crc);
    if (zip64) {
        PutU64(out, record.compressedSize);
        PutU64(out, record.size);
    } else {
        PutU32(out, record.compressedSize);
        PutU32(out, record.size);
    }
}

// Made on a Unix host: the mode bits in the high half of the external attributes, and the DOS
// folder attribute beside them for a folder.
inline void PutDirectoryRecord(std::string &out, const Record &record, bool zip64) {
    const std::string extra = zip64 ? Zip64Extra(record, true) : "";
    PutU32(out, 0x02014b50);
    PutU16(out, (3 << 8) | (zip64 ? 45 : 20));
    PutCommonFields(out, record, zip64, true);
    PutU16(out, extra.size());
    PutU16(out, 0); // comment
    PutU16(out, 0); // disk
    PutU16(out, 0); // internal attributes
    const unsigned type = record.entry->type;
    const unsigned mode = type | (type == kLinkType ? 0777 : type == kFolderType ? 0755 : 0644);
    PutU32(out, uint64_t(mode) << 16 | (type == kFolderType ? 0x10 : 0));
    PutU32(out, zip64 ? kFull32 : record.offset);
    out += record.entry->name + extra;
}

inline void PutEndRecords(std::string &out, size_t entries, uint64_t directoryOffset, bool zip64) {
    const uint64_t directorySize = out.size() - directoryOffset;
    if (zip64) {
        const uint64_t recordOffset = out.size();
        PutU32(out, 0x06064b50);
        PutU64(out, 44);
        PutU16(out, (3 << 8) | 45);
        PutU16(out, 45);
        PutU32(out, 0);
        PutU32(out, 0);
        PutU64(out, entries);
        PutU64(out, entries);
        PutU64(out, directorySize);
        PutU64(out, directoryOffset);
        PutU32(out, 0x07064b50);
        PutU32(out, 0);
        PutU64(out, recordOffset);
        PutU32(out, 1);
    }
    PutU32(out, 0x06054b50);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, zip64 ? 0xFFFF : entries);
    PutU16(out, zip64 ? 0xFFFF : entries);
    PutU32(out, zip64 ? kFull32 : directorySize);
    PutU32(out, zip64 ? kFull32 : directoryOffset);
    PutU16(out, 0); // comment
}

} // namespace zip_bytes

// The zip of `entries`, in their order.
inline std::string MakeZip(const std::vector<ZipEntry> &entries, const ZipOptions &options = {}) {
    using namespace zip_bytes;
    std::string zip;
    std::vector<Record> records;
    for (const ZipEntry &entry : entries) {
        const std::string &data = entry.type == kLinkType ? entry.linkTarget : entry.content;
        const bool deflate = options.deflate && entry.type == kFileType;
        const std::string stored = deflate ? Deflate(data) : data;
        const uint32_t crc =
            options.writeCrc
                ? static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(data.data()),
                                              static_cast<uInt>(data.size())))
                : 0;
        records.push_back({&entry, zip.size(), data.size(), stored.size(), crc, deflate ? 8u : 0u,
                           options.sizesAfterData ? 0x08u : 0u});
        PutLocalHeader(zip, records.back(), options.zip64);
        zip += stored;
        if (options.sizesAfterData) PutDataDescriptor(zip, records.back(), options.zip64);
    }
    const uint64_t directoryOffset = zip.size();
    for (const Record &record : records)
        PutDirectoryRecord(zip, record, options.zip64);
    PutEndRecords(zip, records.size(), directoryOffset, options.zip64);
    return zip;
}

} // namespace archive_test
