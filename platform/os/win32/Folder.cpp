// The folder is held open without the right to delete or rename it, so that nobody can put
// a link in its place while files are written into it; every name below it is reached one
// folder at a time, passing no link.
#include "platform/os/Folder.h"
#include "platform/os/Sides.h"
#include "platform/os/win32/Win32.h"
#include <vector>

namespace os {
namespace {

// The folder's handle is kept as the number it is (Folder.h), which the system only ever
// compares and never reads through.
HANDLE Handle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle); // NOLINT(performance-no-int-to-ptr): see above
}

std::vector<std::wstring> SplitName(const std::string &name) {
    std::vector<std::wstring> components;
    for (const std::string &component : side::NamesBelow(name))
        components.push_back(win32::Widen(component));
    return components;
}

// The full name of a name's last component, with the folders above it reached (and made when
// `create` is set) without passing a link.
std::optional<std::wstring> PlaceOf(intptr_t folder, const std::string &name, bool create) {
    std::vector<std::wstring> components = SplitName(name);
    const std::wstring last = components.back();
    components.pop_back();
    const auto parent = win32::FoldersBelow(win32::FinalName(Handle(folder)), components, create);
    if (!parent) return std::nullopt;
    return *parent + L'\\' + last;
}

} // namespace

Folder::~Folder() {
    if (handle_ != -1) CloseHandle(Handle(handle_));
}

bool Folder::Open(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    if (!full) return false;
    // The folders down from the drive's root, made where missing.
    const size_t root = full->find(L'\\') + 1;
    std::vector<std::wstring> names;
    for (size_t start = root; start < full->size();) {
        const size_t end = std::min(full->find(L'\\', start), full->size());
        if (end > start) names.push_back(full->substr(start, end - start));
        start = end + 1;
    }
    if (!win32::FoldersBelow(full->substr(0, root - 1), names, true)) return false;
    const HANDLE folder = CreateFileW(
        full->c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return false;
    if (handle_ != -1) CloseHandle(Handle(handle_));
    handle_ = reinterpret_cast<intptr_t>(folder);
    return true;
}

bool Folder::MakeFolder(const std::string &name) {
    return win32::FoldersBelow(win32::FinalName(Handle(handle_)), SplitName(name), true)
        .has_value();
}

// The execute bits have no counterpart here: every ".exe" file runs.
FileHandle Folder::CreateFile(const std::string &name, bool) {
    const auto place = PlaceOf(handle_, name, true);
    if (!place) return NoFile;
    const HANDLE file = win32::CreateHeldFile(*place);
    return file == INVALID_HANDLE_VALUE ? NoFile : reinterpret_cast<FileHandle>(file);
}

bool Folder::Rename(const std::string &from, const std::string &to) {
    const auto source = PlaceOf(handle_, from, false);
    const auto target = PlaceOf(handle_, to, false);
    return source && target &&
           MoveFileExW(source->c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool Folder::DeleteFile(const std::string &name) {
    const auto place = PlaceOf(handle_, name, false);
    return place && win32::DeleteNamedFile(*place);
}

} // namespace os
