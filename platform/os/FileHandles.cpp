// What both sides share of FileHandles.h: which ranges a visit takes, and the copies, which
// each side's kernel starts where it can and one buffer finishes.
#include "platform/os/FileHandles.h"
#include "platform/os/Sides.h"
#include <algorithm>
#include <optional>
#include <vector>

namespace os {
namespace {

constexpr int64_t kBufferSize = 1 << 20;

// Through one buffer, read from the file's position, or from `offset` when given, so that the
// position stays as it is; a read short of what was asked ends the copy after its bytes are
// written.
CopyOutcome CopyThroughBuffer(FileHandle from, std::optional<int64_t> offset, FileHandle to,
                              int64_t count) {
    std::vector<char> buffer(static_cast<size_t>(std::clamp<int64_t>(count, 0, kBufferSize)));
    while (count > 0) {
        const int64_t want = std::min<int64_t>(count, static_cast<int64_t>(buffer.size()));
        const int64_t got = offset ? ReadBytesAt(from, *offset, buffer.data(), want)
                                   : ReadBytes(from, buffer.data(), want);
        if (WriteBytes(to, buffer.data(), got) != got) return CopyOutcome::WriteShort;
        if (got < want) return CopyOutcome::ReadShort;
        if (offset) *offset += got;
        count -= got;
    }
    return CopyOutcome::Complete;
}

} // namespace

CopyOutcome CopyBytesBuffered(FileHandle from, FileHandle to, int64_t count) {
    return CopyThroughBuffer(from, std::nullopt, to, count);
}

CopyOutcome CopyBytes(FileHandle from, FileHandle to, int64_t count) {
    const int64_t copied = count > 0 ? side::CopyInKernel(from, std::nullopt, to, count) : 0;
    return CopyThroughBuffer(from, std::nullopt, to, count - copied);
}

// The suite archive program copies each stored entry this way, straight from its place in the
// archive.
CopyOutcome CopyBytesAt(FileHandle from, int64_t offset, FileHandle to, int64_t count) {
    const int64_t copied = count > 0 ? side::CopyInKernel(from, offset, to, count) : 0;
    return CopyThroughBuffer(from, offset + copied, to, count - copied);
}

} // namespace os
