#include "suite/archive/ZipDirectory.h"
#include "suite/archive/ArchiveError.h"
#include "suite/archive/EntryNames.h"
#include <algorithm>

namespace suite {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kEnd64Size = 56;
constexpr size_t kEnd64LocatorSize = 20;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
constexpr size_t kMaxComment = 0xFFFF;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint16_t kHostUnix = 3;
constexpr uint32_t kTypeBits = 0170000, kRegularType = 0100000, kFolderType = 0040000;
constexpr uint32_t kDosFolderAttribute = 0x10;
constexpr uint16_t kEncryptedFlags = 0x0041; // traditional or strong encryption

[[noreturn]] void FailDamaged(const std::string &detail) {
    throw ArchiveError("The archive is damaged (" + detail + ").");
}

// Little-endian fields of a record already read whole; callers check the record's size.
struct Bytes {
    const unsigned char *data;
    uint64_t U16(size_t at) const { return data[at] | uint64_t(data[at + 1]) << 8; }
    uint64_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    uint64_t U64(size_t at) const { return U32(at) | U32(at + 4) << 32; }
};

std::string ReadBlock(const PayloadReader &read, uint64_t offset, uint64_t size, const char *what) {
    std::string block(size, '\0');
    if (!read(offset, block.data(), block.size())) FailDamaged(std::string(what) + " is missing");
    return block;
}

// Where the directory lies and how many entries it has, from the end records.
struct DirectoryEnd {
    uint64_t entries = 0;
    uint64_t size = 0;
    uint64_t offset = 0;
    uint64_t recordOffset = 0; // of the end record, which nothing of the directory may pass
};

// The end record is the last thing in the payload but for a comment of its stated length.
uint64_t FindEndRecord(const PayloadReader &read, uint64_t payloadSize) {
    const uint64_t tailSize = std::min<uint64_t>(payloadSize, kEndSize + kMaxComment);
    const std::string tail = ReadBlock(read, payloadSize - tailSize, tailSize, "the zip's end");
    const Bytes bytes{reinterpret_cast<const unsigned char *>(tail.data())};
    for (uint64_t at = tailSize; at >= kEndSize; --at) {
        const uint64_t start = at - kEndSize;
        if (bytes.U32(start) == kEndSignature &&
            start + kEndSize + bytes.U16(start + 20) == tailSize)
            return payloadSize - tailSize + start;
    }
    FailDamaged("the zip's end record is missing");
}

void ReadEnd64(const PayloadReader &read, DirectoryEnd &end) {
    if (end.recordOffset < kEnd64LocatorSize + kEnd64Size)
        FailDamaged("the zip64 end locator is missing");
    const std::string locator = ReadBlock(read, end.recordOffset - kEnd64LocatorSize,
                                          kEnd64LocatorSize, "the zip64 end locator");
    const Bytes at{reinterpret_cast<const unsigned char *>(locator.data())};
    if (at.U32(0) != kEnd64LocatorSignature || at.U32(4) != 0 || at.U32(16) > 1)
        FailDamaged("the zip64 end locator is wrong");
    const uint64_t recordOffset = at.U64(8);
    if (recordOffset > end.recordOffset - kEnd64LocatorSize - kEnd64Size)
        FailDamaged("the zip64 end record lies outside the zip");
    const std::string record = ReadBlock(read, recordOffset, kEnd64Size, "the zip64 end record");
    const Bytes fields{reinterpret_cast<const unsigned char *>(record.data())};
    if (fields.U32(0) != kEnd64Signature || fields.U32(16) != 0 || fields.U32(20) != 0)
        FailDamaged("the zip64 end record is wrong");
    end.entries = fields.U64(32);
    end.size = fields.U64(40);
    end.offset = fields.U64(48);
    end.recordOffset = recordOffset;
}

DirectoryEnd ReadDirectoryEnd(const PayloadReader &read, uint64_t payloadSize) {
    DirectoryEnd end;
    end.recordOffset = FindEndRecord(read, payloadSize);
    const std::string record = ReadBlock(read, end.recordOffset, kEndSize, "the zip's end");
    const Bytes at{reinterpret_cast<const unsigned char *>(record.data())};
    end.entries = at.U16(10);
    end.size = at.U32(12);
    end.offset = at.U32(16);
    if (end.entries == 0xFFFF || end.size == 0xFFFFFFFF || end.offset == 0xFFFFFFFF) {
        ReadEnd64(read, end);
    } else if (at.U16(4) != 0 || at.U16(6) != 0 || at.U16(8) != end.entries) {
        FailDamaged("the zip is split over several disks");
    }
    if (end.offset > end.recordOffset || end.size > end.recordOffset - end.offset)
        FailDamaged("the zip's directory lies outside the zip");
    if (end.entries > end.size / kCentralSize) FailDamaged("the zip's directory is too short");
    return end;
}

// The zip64 extra field holds, in this order, each size or offset whose 32-bit field is full.
void ReadZip64Extra(Bytes extra, uint64_t length, ZipEntryInfo &entry) {
    uint64_t *const fields[] = {&entry.size, &entry.compressedSize, &entry.localHeaderOffset};
    for (uint64_t at = 0; at + 4 <= length;) {
        const uint64_t id = extra.U16(at), fieldSize = extra.U16(at + 2);
        const uint64_t body = at + 4;
        if (fieldSize > length - body) FailDamaged("an extra field is cut short");
        if (id == kZip64ExtraId) {
            uint64_t next = body;
            for (uint64_t *field : fields) {
                if (*field != 0xFFFFFFFF) continue;
                if (next + 8 > body + fieldSize) FailDamaged("a zip64 field is cut short");
                *field = extra.U64(next);
                next += 8;
            }
        }
        at = body + fieldSize;
    }
}

void JudgeKind(uint64_t versionMadeBy, uint64_t attributes, ZipEntryInfo &entry) {
    const uint32_t mode = static_cast<uint32_t>(attributes >> 16);
    if (versionMadeBy >> 8 == kHostUnix && (mode & kTypeBits) != 0) {
        const uint32_t type = mode & kTypeBits;
        entry.kind = type == kRegularType  ? EntryKind::File
                     : type == kFolderType ? EntryKind::Folder
                                           : EntryKind::Other;
        entry.executable = (mode & 0100) != 0;
        return;
    }
    const bool folder = (!entry.name.empty() && entry.name.back() == '/') ||
                        (attributes & kDosFolderAttribute) != 0;
    entry.kind = folder ? EntryKind::Folder : EntryKind::File;
}

void CheckMethod(const ZipEntryInfo &entry, uint64_t flags, uint64_t method) {
    const std::string name = QuotedName(entry.name);
    if ((flags & kEncryptedFlags) != 0) FailDamaged(name + " is encrypted");
    if (method != 0 && method != 8) FailDamaged(name + " is compressed in an unknown way");
    if (method == 0 && entry.compressedSize != entry.size)
        FailDamaged(name + " is stored with two different sizes");
}

// Reads one directory record at `at` within `directory`; returns where the next one begins.
uint64_t ReadRecord(const std::string &directory, uint64_t at, ZipEntryInfo &entry) {
    if (directory.size() - at < kCentralSize) FailDamaged("the zip's directory is cut short");
    const Bytes record{reinterpret_cast<const unsigned char *>(directory.data()) + at};
    if (record.U32(0) != kCentralSignature) FailDamaged("a directory record is wrong");
    const uint64_t nameLength = record.U16(28), extraLength = record.U16(30);
    const uint64_t variable = nameLength + extraLength + record.U16(32);
    if (directory.size() - at - kCentralSize < variable)
        FailDamaged("the zip's directory is cut short");
    entry.name = directory.substr(at + kCentralSize, nameLength);
    entry.crc = static_cast<uint32_t>(record.U32(16));
    entry.compressedSize = record.U32(20);
    entry.size = record.U32(24);
    entry.localHeaderOffset = record.U32(42);
    ReadZip64Extra({record.data + kCentralSize + nameLength}, extraLength, entry);
    if (record.U16(34) != 0 && record.U16(34) != 0xFFFF) FailDamaged("the zip is split");
    entry.deflated = record.U16(10) == 8;
    CheckMethod(entry, record.U16(8), record.U16(10));
    JudgeKind(record.U16(4), record.U32(38), entry);
    return at + kCentralSize + variable;
}

} // namespace

ZipDirectory ReadZipDirectory(const PayloadReader &read, uint64_t payloadSize) {
    const DirectoryEnd end = ReadDirectoryEnd(read, payloadSize);
    const std::string records = ReadBlock(read, end.offset, end.size, "the zip's directory");
    ZipDirectory directory;
    directory.directoryOffset = end.offset;
    directory.entries.resize(end.entries);
    uint64_t at = 0;
    for (auto &entry : directory.entries)
        at = ReadRecord(records, at, entry);
    return directory;
}

uint64_t EntryDataOffset(const PayloadReader &read, const ZipDirectory &directory,
                         const ZipEntryInfo &entry) {
    const uint64_t limit = directory.directoryOffset;
    const std::string name = QuotedName(entry.name);
    if (entry.localHeaderOffset > limit || limit - entry.localHeaderOffset < kLocalSize)
        FailDamaged("the local header of " + name + " lies outside the zip");
    const std::string header =
        ReadBlock(read, entry.localHeaderOffset, kLocalSize, "a local header");
    const Bytes at{reinterpret_cast<const unsigned char *>(header.data())};
    const uint64_t nameOffset = entry.localHeaderOffset + kLocalSize;
    const uint64_t dataOffset = nameOffset + at.U16(26) + at.U16(28);
    if (at.U32(0) != kLocalSignature || at.U16(26) != entry.name.size() || dataOffset > limit ||
        ReadBlock(read, nameOffset, entry.name.size(), "a local header") != entry.name) {
        FailDamaged("the local header of " + name + " is wrong");
    }
    if (entry.compressedSize > limit - dataOffset) FailDamaged(name + " runs past its end");
    return dataOffset;
}

} // namespace suite
