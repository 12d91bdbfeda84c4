#include "suite/archive/HostFolder.h"
#include "platform/os/Files.h"
#include "suite/archive/ArchiveError.h"
#include "suite/archive/EntryNames.h"

namespace suite {
namespace {

[[noreturn]] void Fail(const std::string &what, const std::string &name) {
    throw ArchiveError(what + " " + PrintableName(name) + ": " + os::LastErrorText() + ".");
}

} // namespace

LockedFile::LockedFile(LockedFile &&other) noexcept
    : file_(other.file_), name_(std::move(other.name_)) {
    other.file_ = os::NoFile;
}

LockedFile::~LockedFile() { os::CloseFile(file_); }

void LockedFile::Write(const void *data, size_t size) {
    const auto count = static_cast<int64_t>(size);
    if (os::WriteBytes(file_, data, count) != count) Fail("Could not write", name_);
}

void LockedFile::Close() {
    const os::FileHandle file = file_;
    file_ = os::NoFile;
    if (!os::CloseFile(file)) Fail("Could not write", name_);
}

HostFolder::HostFolder(const std::string &path) {
    if (!folder_.Open(path)) Fail("Could not create the folder", path);
}

void HostFolder::MakeFolder(const std::string &name) {
    if (!folder_.MakeFolder(name)) Fail("Could not create the folder", name);
}

LockedFile HostFolder::CreateFile(const std::string &name, bool executable) {
    const os::FileHandle file = folder_.CreateFile(name, executable);
    if (file == os::NoFile) Fail("Could not create", name);
    return LockedFile(file, name);
}

void HostFolder::Rename(const std::string &from, const std::string &to) {
    if (!folder_.Rename(from, to)) Fail("Could not write", to);
}

void HostFolder::RemoveFile(const std::string &name) { folder_.DeleteFile(name); }

} // namespace suite
