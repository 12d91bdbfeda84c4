#include "suite/archive/ArchiveFile.h"
#include "suite/archive/ArchiveError.h"

namespace suite {
namespace {

const char *const kNoPayload = "The archive is incomplete or damaged: its end marker is missing.";

} // namespace

ArchiveFile::ArchiveFile(const std::string &programPath)
    : file_(os::OpenForReading(programPath, false)) {
    if (file_ == os::NoFile)
        throw ArchiveError("The archive " + programPath + " could not be opened.");
    const int64_t fileSize = os::FileSize(file_);
    TrailerBytes trailer{};
    const auto trailerSize = static_cast<int64_t>(kTrailerSize);
    const bool read =
        fileSize >= trailerSize &&
        os::ReadBytesAt(file_, fileSize - trailerSize, trailer.data(), trailerSize) == trailerSize;
    const auto range =
        read ? DecodeTrailer(trailer, static_cast<uint64_t>(fileSize)) : std::nullopt;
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
