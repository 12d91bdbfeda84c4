#include "suite/archive/PayloadSource.h"
#include "suite/archive/ArchiveError.h"
#include <algorithm>
#include <cerrno>

namespace suite {
namespace {

constexpr size_t kReadBlock = 1 << 20;
const char *const kNoPayload = "The archive is incomplete or damaged: its end marker is missing.";

} // namespace

PayloadSource::PayloadSource(const std::string &programPath)
    : file_(programPath, std::ios::binary) {
    if (!file_) throw ArchiveError("The archive " + programPath + " could not be opened.");
    file_.seekg(0, std::ios::end);
    const std::streamoff fileSize = file_.tellg();
    if (fileSize < static_cast<std::streamoff>(kTrailerSize)) throw ArchiveError(kNoPayload);
    TrailerBytes trailer{};
    if (!ReadAt(fileSize - kTrailerSize, kTrailerSize)) throw ArchiveError(kNoPayload);
    std::copy_n(block_.begin(), kTrailerSize, trailer.begin());
    const auto range = DecodeTrailer(trailer, fileSize);
    if (!range) throw ArchiveError(kNoPayload);
    range_ = *range;
}

int PayloadSource::OpenReader(archive *reader) {
    archive_read_set_read_callback(reader, Read);
    archive_read_set_seek_callback(reader, Seek);
    archive_read_set_skip_callback(reader, Skip);
    archive_read_set_callback_data(reader, this);
    return archive_read_open1(reader);
}

// Seeks only when the stream is elsewhere, since sequential blocks follow one another.
bool PayloadSource::ReadAt(uint64_t fileOffset, size_t size) {
    block_.resize(std::max(block_.size(), size));
    if (filePosition_ != fileOffset) {
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(fileOffset));
    }
    file_.read(block_.data(), static_cast<std::streamsize>(size));
    const bool complete = file_.gcount() == static_cast<std::streamsize>(size);
    filePosition_ = complete ? fileOffset + size : UINT64_MAX;
    return complete;
}

la_ssize_t PayloadSource::Read(archive *reader, void *self, const void **buffer) {
    auto &source = *static_cast<PayloadSource *>(self);
    const size_t size = std::min<uint64_t>(kReadBlock, source.range_.size - source.position_);
    *buffer = source.block_.data();
    if (size == 0) return 0;
    if (!source.ReadAt(source.range_.offset + source.position_, size)) {
        archive_set_error(reader, EIO, "the archive file could not be read");
        return ARCHIVE_FATAL;
    }
    source.position_ += size;
    return static_cast<la_ssize_t>(size);
}

la_int64_t PayloadSource::Seek(archive *reader, void *self, la_int64_t offset, int whence) {
    auto &source = *static_cast<PayloadSource *>(self);
    const auto size = static_cast<la_int64_t>(source.range_.size);
    la_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<la_int64_t>(source.position_);
    if (whence == SEEK_END) base = size;
    // Checked before adding, so that an offset read from a damaged archive cannot overflow.
    if (offset < -base || offset > size - base) {
        archive_set_error(reader, EINVAL, "a position outside the archive was asked for");
        return ARCHIVE_FATAL;
    }
    source.position_ = static_cast<uint64_t>(base + offset);
    return base + offset;
}

la_int64_t PayloadSource::Skip(archive *, void *self, la_int64_t request) {
    auto &source = *static_cast<PayloadSource *>(self);
    if (request <= 0) return 0;
    const uint64_t skipped =
        std::min<uint64_t>(static_cast<uint64_t>(request), source.range_.size - source.position_);
    source.position_ += skipped;
    return static_cast<la_int64_t>(skipped);
}

} // namespace suite
