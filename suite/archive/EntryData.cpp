#include "suite/archive/EntryData.h"
#include "suite/archive/ArchiveError.h"
#include "suite/archive/ArchiveFile.h"
#include "suite/archive/EntryNames.h"
#include "suite/archive/HostFolder.h"
#include <algorithm>
#include <zlib.h>
#ifdef KV_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace suite {
namespace {

// What zlib inflates at a time, in and out: small enough to stay in the processor's cache.
constexpr size_t kPiece = 256 << 10;
// Stored bytes read, checked and written at a time: small enough to stay in the processor's
// cache from the read to the write, large enough that calls to the system cost next to nothing.
constexpr size_t kStoredPiece = 256 << 10;

std::string Quoted(const ZipEntryInfo &entry) { return QuotedName(entry.name); }

[[noreturn]] void FailDamaged(const std::string &detail) {
    throw ArchiveError("The archive is damaged (" + detail + ").");
}

void CheckCrc(const ZipEntryInfo &entry, uint32_t crc) {
    if (crc != entry.crc) FailDamaged("bad CRC in " + Quoted(entry));
}

// A buffer that grows as needed and is never cleared, since every byte is written before use.
struct Buffer {
    std::unique_ptr<unsigned char[]> bytes;
    size_t capacity = 0;

    unsigned char *Reserve(size_t size) {
        if (size > capacity) {
            bytes.reset(new unsigned char[size]);
            capacity = size;
        }
        return bytes.get();
    }
};

struct InflateStream {
    z_stream stream{};
    InflateStream() {
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            throw ArchiveError("There is not enough memory to read the archive.");
    }
    ~InflateStream() { inflateEnd(&stream); }
};

} // namespace

uint32_t Crc32(uint32_t crc, const void *data, size_t size) {
#ifdef KV_HAVE_LIBDEFLATE
    return libdeflate_crc32(crc, data, size);
#else
    return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef *>(data), size));
#endif
}

struct EntryWriter::Buffers {
    Buffer input, output;
#ifdef KV_HAVE_LIBDEFLATE
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor{
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor};
#endif
};

EntryWriter::EntryWriter(uint64_t wholeLimit)
    : wholeLimit_(wholeLimit), buffers_(std::make_unique<Buffers>()) {}

EntryWriter::~EntryWriter() = default;

void EntryWriter::Write(const ArchiveFile &archive, const ZipEntryInfo &entry, uint64_t dataOffset,
                        LockedFile &file) {
    if (!entry.deflated) return CopyStored(archive, entry, dataOffset, file);
    const bool fits = entry.size <= wholeLimit_ && entry.compressedSize <= wholeLimit_;
    if (!fits || !InflateWhole(archive, entry, dataOffset, file))
        InflatePieces(archive, entry, dataOffset, file);
}

// A piece at a time through one buffer that stays in the processor's cache: the read from the
// system's cache is the one copy of the bytes that `cp` makes too, and their CRC and their write
// into the file then read them from the processor's cache. Bytes reached through a new mapping
// of the archive instead cost the first read of each page, which on some virtual machines is
// many times the copy itself, and a mapping's removal interrupts the other thread's processor
// to flush its page table cache.
void EntryWriter::CopyStored(const ArchiveFile &archive, const ZipEntryInfo &entry,
                             uint64_t dataOffset, LockedFile &file) {
    unsigned char *piece = buffers_->input.Reserve(kStoredPiece);
    uint32_t crc = 0;
    for (uint64_t done = 0; done < entry.size;) {
        const auto size = static_cast<size_t>(std::min<uint64_t>(kStoredPiece, entry.size - done));
        if (!archive.ReadAt(dataOffset + done, piece, size))
            FailDamaged(Quoted(entry) + " is cut short");
        crc = Crc32(crc, piece, size);
        file.Write(piece, size);
        done += size;
    }
    CheckCrc(entry, crc);
}

// Inflates the entry in one call; false when the fast inflater is not at hand.
bool EntryWriter::InflateWhole(const ArchiveFile &archive, const ZipEntryInfo &entry,
                               uint64_t dataOffset, LockedFile &file) {
#ifdef KV_HAVE_LIBDEFLATE
    const auto packedSize = static_cast<size_t>(entry.compressedSize);
    const auto size = static_cast<size_t>(entry.size);
    unsigned char *packed = buffers_->input.Reserve(packedSize);
    unsigned char *bytes = buffers_->output.Reserve(size);
    if (!archive.ReadAt(dataOffset, packed, packedSize))
        FailDamaged(Quoted(entry) + " is cut short");
    // Without a place for the actual size, anything but exactly `size` bytes is an error.
    if (libdeflate_deflate_decompress(buffers_->decompressor.get(), packed, packedSize, bytes, size,
                                      nullptr) != LIBDEFLATE_SUCCESS) {
        FailDamaged(Quoted(entry) + " cannot be inflated");
    }
    CheckCrc(entry, Crc32(0, bytes, size));
    file.Write(bytes, size);
    return true;
#else
    (void)archive, (void)entry, (void)dataOffset, (void)file;
    return false;
#endif
}

void EntryWriter::InflatePieces(const ArchiveFile &archive, const ZipEntryInfo &entry,
                                uint64_t dataOffset, LockedFile &file) {
    unsigned char *input = buffers_->input.Reserve(kPiece);
    unsigned char *output = buffers_->output.Reserve(kPiece);
    InflateStream inflater;
    z_stream &z = inflater.stream;
    uint64_t read = 0, written = 0;
    uint32_t crc = 0;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        // Once all is read, the inflater may still owe output; without any, it says so.
        if (z.avail_in == 0 && read < entry.compressedSize) {
            const auto size =
                static_cast<size_t>(std::min<uint64_t>(kPiece, entry.compressedSize - read));
            if (!archive.ReadAt(dataOffset + read, input, size))
                FailDamaged(Quoted(entry) + " is cut short");
            read += size;
            z.next_in = input;
            z.avail_in = static_cast<uInt>(size);
        }
        z.next_out = output;
        z.avail_out = kPiece;
        status = inflate(&z, Z_NO_FLUSH);
        const size_t produced = kPiece - z.avail_out;
        if ((status != Z_OK && status != Z_STREAM_END) || produced > entry.size - written)
            FailDamaged(Quoted(entry) + " cannot be inflated");
        crc = Crc32(crc, output, produced);
        file.Write(output, produced);
        written += produced;
    }
    if (written != entry.size) FailDamaged(Quoted(entry) + " cannot be inflated");
    CheckCrc(entry, crc);
}

} // namespace suite
