#include "suite/archive/SignedProgram.h"
#include <array>

namespace suite {
namespace {

// Offsets of the PE format (Microsoft's "PE Format" document).
constexpr uint64_t kNewHeaderPointer = 0x3C; // e_lfanew, in the MS-DOS header
constexpr uint64_t kCoffHeaderSize = 20;     // behind the signature "PE\0\0"
constexpr uint64_t kOptionalHeaderSizeField = 16;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint64_t kCertificateTableIndex = 4;
constexpr uint64_t kAlignment = 8;

uint32_t ReadLittleEndian(const uint8_t *bytes, size_t count) {
    uint32_t value = 0;
    for (size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

// An unsigned little-endian number of `count` bytes at `offset`, if the file holds it.
std::optional<uint32_t> ReadNumber(const FileBytesReader &read, uint64_t offset, size_t count) {
    std::array<uint8_t, 4> bytes{};
    if (!read(offset, bytes.data(), count)) return std::nullopt;
    return ReadLittleEndian(bytes.data(), count);
}

struct TableEntry {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t headersEnd = 0; // where the optional header ends
};

// The certificate table's entry of the header, or nothing when the file is no PE program or
// its directory has no such entry.
std::optional<TableEntry> CertificateTableEntry(const FileBytesReader &read) {
    std::array<uint8_t, 2> mz{};
    if (!read(0, mz.data(), mz.size()) || mz[0] != 'M' || mz[1] != 'Z') return std::nullopt;
    const auto peHeader = ReadNumber(read, kNewHeaderPointer, 4);
    std::array<uint8_t, 4> signature{};
    if (!peHeader || !read(*peHeader, signature.data(), signature.size()) ||
        signature != std::array<uint8_t, 4>{'P', 'E', 0, 0}) {
        return std::nullopt;
    }
    const uint64_t coff = *peHeader + 4;
    const uint64_t optional = coff + kCoffHeaderSize;
    const auto optionalSize = ReadNumber(read, coff + kOptionalHeaderSizeField, 2);
    const auto magic = ReadNumber(read, optional, 2);
    if (!optionalSize || !magic || (*magic != kPe32Magic && *magic != kPe32PlusMagic))
        return std::nullopt;
    // The count of directory entries stands right in front of the directory.
    const uint64_t directory = optional + (*magic == kPe32Magic ? 96 : 112);
    const auto entries = ReadNumber(read, directory - 4, 4);
    const uint64_t entryAt = directory + 8 * kCertificateTableIndex;
    if (!entries || *entries <= kCertificateTableIndex || entryAt + 8 > optional + *optionalSize)
        return std::nullopt;
    const auto offset = ReadNumber(read, entryAt, 4);
    const auto size = ReadNumber(read, entryAt + 4, 4);
    if (!offset || !size) return std::nullopt;
    return TableEntry{*offset, *size, optional + *optionalSize};
}

// Whether the certificates' own lengths fill the table: each at least its 8-byte header, each
// beginning at a multiple of 8, the last ending within the table's padding.
bool CertificatesFillTable(const FileBytesReader &read, const TableEntry &table) {
    uint64_t at = 0;
    while (at < table.size) {
        const auto length = ReadNumber(read, table.offset + at, 4);
        if (!length || *length < kAlignment || *length > table.size - at) return false;
        at += (*length + kAlignment - 1) / kAlignment * kAlignment;
    }
    return at - table.size < kAlignment;
}

// How many of the (at most 7) bytes in front of `end` are zero, counted from it.
std::optional<uint64_t> PaddingInFront(const FileBytesReader &read, uint64_t end) {
    std::array<uint8_t, kAlignment> bytes{};
    const uint64_t count = end < kAlignment ? end : kAlignment;
    if (!read(end - count, bytes.data(), count)) return std::nullopt;
    uint64_t zeros = 0;
    while (zeros < count && bytes[count - 1 - zeros] == 0)
        ++zeros;
    if (zeros == kAlignment) return std::nullopt; // more than a signer pads
    return zeros;
}

} // namespace

std::optional<uint64_t> UnsignedLength(const FileBytesReader &read, uint64_t fileSize) {
    const auto table = CertificateTableEntry(read);
    if (!table || (table->offset == 0 && table->size == 0)) return fileSize;
    // Compared without adding, so that no pair of huge values can wrap around to a match.
    if (table->offset > fileSize || table->size != fileSize - table->offset ||
        table->size < kAlignment) {
        return std::nullopt;
    }
    if (table->offset % kAlignment != 0 || table->offset < table->headersEnd) return std::nullopt;
    if (!CertificatesFillTable(read, *table)) return std::nullopt;
    const auto padding = PaddingInFront(read, table->offset);
    if (!padding) return std::nullopt;
    return table->offset - *padding;
}

} // namespace suite
