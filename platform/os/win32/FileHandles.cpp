// Open files with the system's share modes: "shared with nobody" is a share mode of 0, so
// the system itself refuses every other open while the file is held.
#include "platform/os/FileHandles.h"
#include "platform/os/Sides.h"
#include "platform/os/win32/Win32.h"
#include <algorithm>
#include <cstdint>
#include <mutex>

namespace os {
namespace {

// The layer keeps a handle as the number it is (FileHandles.h), which the system only ever
// compares and never reads through.
HANDLE Handle(FileHandle file) {
    return reinterpret_cast<HANDLE>(file); // NOLINT(performance-no-int-to-ptr): see above
}
FileHandle FromHandle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

} // namespace

// A file held shared with nobody cannot be given a second name here; the caller copies.
bool AddFileName(FileHandle, const std::string &) { return false; }

// Only a file on a disk is a file here: a name that finds a folder or a device is refused,
// and so is a link, on the way or in the file's place, which is opened as itself (Files.h).
FileHandle OpenForReading(const std::string &path, bool exclusive) {
    const auto full = win32::ChangeablePath(path);
    if (!full) return NoFile;
    const HANDLE file =
        CreateFileW(full->c_str(), GENERIC_READ, exclusive ? 0 : FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return NoFile;
    if (win32::IsPlainFile(file, *full)) return FromHandle(file);
    const DWORD reason = GetLastError();
    CloseHandle(file);
    SetLastError(reason);
    return NoFile;
}

FileHandle CreateExclusive(const std::string &path) {
    const auto full = win32::ChangeablePath(path);
    if (!full) return NoFile;
    const HANDLE file = win32::CreateHeldFile(*full);
    return file == INVALID_HANDLE_VALUE ? NoFile : FromHandle(file);
}

bool CloseFile(FileHandle file) { return file == NoFile || CloseHandle(Handle(file)); }

int64_t FileSize(FileHandle file) {
    LARGE_INTEGER size{};
    return GetFileSizeEx(Handle(file), &size) ? int64_t(size.QuadPart) : -1;
}

int64_t FilePosition(FileHandle file) {
    LARGE_INTEGER position{};
    return SetFilePointerEx(Handle(file), LARGE_INTEGER{}, &position, FILE_CURRENT)
               ? int64_t(position.QuadPart)
               : -1;
}

bool SetFilePosition(FileHandle file, int64_t position) {
    LARGE_INTEGER to{};
    to.QuadPart = position;
    return position >= 0 && SetFilePointerEx(Handle(file), to, nullptr, FILE_BEGIN);
}

// The system moves at most a DWORD of bytes in one call.
int64_t ReadBytes(FileHandle file, void *buffer, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        DWORD got = 0;
        const DWORD want = DWORD(std::min<int64_t>(count - done, 1 << 30));
        if (!ReadFile(Handle(file), static_cast<char *>(buffer) + done, want, &got, nullptr) ||
            got == 0)
            break;
        done += got;
    }
    return done;
}

int64_t WriteBytes(FileHandle file, const void *buffer, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        DWORD put = 0;
        const DWORD want = DWORD(std::min<int64_t>(count - done, 1 << 30));
        if (!WriteFile(Handle(file), static_cast<const char *>(buffer) + done, want, &put,
                       nullptr) ||
            put == 0)
            break;
        done += put;
    }
    return done;
}

// Reads at an offset move the file's one position on this system, so threads that read at
// offsets take turns.
static std::mutex offsetReads;

// The file's position is put back afterwards: on this system a read at an offset moves it.
int64_t ReadBytesAt(FileHandle file, int64_t offset, void *buffer, int64_t count) {
    const std::lock_guard<std::mutex> turn(offsetReads);
    const int64_t position = FilePosition(file);
    if (position < 0 || !SetFilePosition(file, offset)) return 0;
    const int64_t done = ReadBytes(file, buffer, count);
    SetFilePosition(file, position);
    return done;
}

// The system has no copy between two open files; the buffer does it all.
int64_t side::CopyInKernel(FileHandle, std::optional<int64_t>, FileHandle, int64_t) { return 0; }

} // namespace os
