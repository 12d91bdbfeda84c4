#include "platform/os/Folder.h"
#include "platform/os/Sides.h"
#include "platform/os/posix/LockedFiles.h"
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace os {
namespace {

// The names below the folder start from its own descriptor, which outlives each of them.
int Start(intptr_t handle) { return static_cast<int>(handle); }

} // namespace

Folder::~Folder() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
}

bool Folder::Open(const std::string &path) {
    posix::Descriptor folder = posix::OpenFolder(path, true);
    if (!folder.Valid()) return false;
    if (handle_ >= 0) close(static_cast<int>(handle_));
    handle_ = folder.Release();
    return true;
}

bool Folder::MakeFolder(const std::string &name) {
    return posix::OpenFolderBelow(Start(handle_), side::NamesBelow(name), true).Valid();
}

FileHandle Folder::CreateFile(const std::string &name, bool executable) {
    const auto place = posix::PlaceBelow(Start(handle_), side::NamesBelow(name), true);
    return place ? posix::CreateLocked(*place, O_WRONLY, executable ? 0777 : 0666) : NoFile;
}

bool Folder::Rename(const std::string &from, const std::string &to) {
    const auto source = posix::PlaceBelow(Start(handle_), side::NamesBelow(from), false);
    const auto target = posix::PlaceBelow(Start(handle_), side::NamesBelow(to), false);
    return source && target &&
           renameat(source->folder, source->name.c_str(), target->folder, target->name.c_str()) ==
               0;
}

bool Folder::DeleteFile(const std::string &name) {
    const auto place = posix::PlaceBelow(Start(handle_), side::NamesBelow(name), false);
    return place && posix::DeleteIn(*place);
}

} // namespace os
