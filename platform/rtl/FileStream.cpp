#include "platform/rtl/FileStream.h"
#include "platform/rtl/Exception.h"

TFileStream::TFileStream(const std::string &path, uint16_t mode) {
    if (mode == fmCreate) {
        file_ = os::CreateExclusive(path);
        if (file_ == os::NoFile) throw Exception(FormatMessage(messages::CannotCreateFile, path));
    } else {
        file_ = os::OpenForReading(path, (mode & fmShareExclusive) != 0);
        if (file_ == os::NoFile) throw Exception(FormatMessage(messages::CannotOpenFile, path));
    }
}

TFileStream::~TFileStream() { os::CloseFile(file_); }

int64_t TFileStream::Size() const { return os::FileSize(file_); }

int64_t TFileStream::Position() const { return os::FilePosition(file_); }

void TFileStream::SetPosition(int64_t position) { os::SetFilePosition(file_, position); }

int64_t TFileStream::Read(void *buffer, int64_t count) {
    return count > 0 ? os::ReadBytes(file_, buffer, count) : 0;
}

int64_t TFileStream::Write(const void *buffer, int64_t count) {
    return count > 0 ? os::WriteBytes(file_, buffer, count) : 0;
}

void TFileStream::ReadBuffer(void *buffer, int64_t count) {
    if (count > 0 && Read(buffer, count) != count) throw Exception(messages::StreamReadError);
}

void TFileStream::WriteBuffer(const void *buffer, int64_t count) {
    if (count > 0 && Write(buffer, count) != count) throw Exception(messages::StreamWriteError);
}

int64_t TFileStream::CopyFrom(TFileStream &source, int64_t count) {
    if (count <= 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    switch (os::CopyBytes(source.file_, file_, count)) {
    case os::CopyOutcome::ReadShort:
        throw Exception(messages::StreamReadError);
    case os::CopyOutcome::WriteShort:
        throw Exception(messages::StreamWriteError);
    case os::CopyOutcome::Complete:
        break;
    }
    return count;
}

bool TFileStream::AddName(const std::string &path) { return os::AddFileName(file_, path); }

void PlaceFile(const std::string &source, const std::string &dest) {
    TFileStream from(source, fmOpenRead | fmShareExclusive);
    if (from.AddName(dest)) return;
    TFileStream to(dest, fmCreate);
    to.CopyFrom(from, from.Size());
}
