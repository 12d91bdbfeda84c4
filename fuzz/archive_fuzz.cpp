// Feeds bytes to the suite archive program's extraction as its own program file. Inputs whose
// first byte is odd get a valid trailer appended, so that most runs reach the zip reader and
// the writing of files rather than stopping at the trailer. The extraction writes into the
// scratch folder of a drive of the run's own, named as the archive program names it, and the
// marker is then looked for as the installer looks for it, by the platform's own rule of names:
// "VIEWER.EXE" is the marker too.
#include "platform/os/Files.h"
#include "suite/archive/Extract.h"
#include "suite/archive/Trailer.h"
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A folder for the whole run, drive k, emptied after every input.
const std::filesystem::path &DriveFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvfuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        if (setenv("KESTROVA_DRIVES", ("k=" + pattern).c_str(), 1) != 0) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

const char *const ScratchFolder = "k:\\KV temp_archive";

bool WriteAll(int fd, const void *data, size_t size) {
    const auto *next = static_cast<const uint8_t *>(data);
    while (size > 0) {
        const ssize_t written = write(fd, next, size);
        if (written <= 0) return false;
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const int fd = memfd_create("kvshar", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    const bool addTrailer = size > 0 && (data[0] & 1);
    bool written = WriteAll(fd, data, size);
    if (addTrailer) {
        const auto trailer = suite::EncodeTrailer({1, size - 1});
        written = written && WriteAll(fd, trailer.data(), trailer.size());
    }
    if (!written) std::abort();
    const auto inside = DriveFolder() / "KV temp_archive";
    const auto result = suite::Extract("/proc/self/fd/" + std::to_string(fd), ScratchFolder);
    close(fd);
    // Whatever the input, nothing may appear beside the destination folder.
    for (const auto &item : std::filesystem::directory_iterator(DriveFolder())) {
        if (item.path() != inside) std::abort();
    }
    const bool marker = os::FileExists(std::string(ScratchFolder) + "\\viewer.exe");
    if (marker != result.ok) std::abort();
    std::filesystem::remove_all(inside);
    return 0;
}
