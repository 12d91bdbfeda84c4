#include "suite/archive/ArchiveFile.h"
#include "suite/archive/ArchiveError.h"
#include "suite/archive/SignedProgram.h"
#include <cstdint>
#include <optional>

namespace suite {
namespace {

const char *const kNoPayload = "The archive is incomplete or damaged: its end marker is missing.";

// The payload of the program file `file`: its trailer lies at the end of the file, or in front
// of the file's signature when it is signed.
std::optional<PayloadRange> FindPayload(os::FileHandle file) {
    const int64_t fileSize = os::FileSize(file);
    if (fileSize < 0) return std::nullopt;
    const FileBytesReader read = [file](uint64_t offset, void *out, size_t size) {
        const auto count = static_cast<int64_t>(size);
        return offset <= INT64_MAX &&
               os::ReadBytesAt(file, static_cast<int64_t>(offset), out, count) == count;
    };
    const auto length = UnsignedLength(read, static_cast<uint64_t>(fileSize));
    TrailerBytes trailer{};
    if (!length || *length < kTrailerSize ||
        !read(*length - kTrailerSize, trailer.data(), trailer.size())) {
        return std::nullopt;
    }
    return DecodeTrailer(trailer, *length);
}

} // namespace

ArchiveFile::ArchiveFile(const std::string &programPath)
    : file_(os::OpenForReading(programPath, false)) {
    if (file_ == os::NoFile)
        throw ArchiveError("The archive " + programPath + " could not be opened.");
    const auto range = FindPayload(file_);
    if (!range) {
        os::CloseFile(file_);
        throw ArchiveError(kNoPayload);
    }
    range_ = *range;
}

ArchiveFile::~ArchiveFile() { os::CloseFile(file_); }

bool ArchiveFile::ReadAt(uint64_t offset, void *out, size_t size) const {
    if (offset > range_.size || size > range_.size - offset) return false;
    const auto count = static_cast<int64_t>(size);
    return os::ReadBytesAt(file_, static_cast<int64_t>(range_.offset + offset), out, count) ==
           count;
}

PayloadReader ArchiveFile::Reader() const {
    return [this](uint64_t offset, void *out, size_t size) { return ReadAt(offset, out, size); };
}

} // namespace suite
