#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

bool Exists(const std::string &hostPath) {
    struct stat info;
    return lstat(hostPath.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` ignoring case, or `name` itself.
std::string MatchIgnoringCase(const std::string &folder, const std::string &name) {
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return name;
    std::string found = name;
    while (dirent *entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

std::string HostPath(const std::string &path) {
    std::string result;
    size_t start = 0;
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        result = "/";
        start = 1;
    }
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        const std::string folder = result;
        if (!result.empty() && result.back() != '/') result += '/';
        if (!Exists(result + name)) name = MatchIgnoringCase(folder, name);
        result += name;
    }
    return result.empty() ? "." : result;
}

std::vector<uint8_t> ReadWholeFile(const std::string &path) {
    const int fd = open(HostPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) close(fd);
        throw Exception(FormatMessage(messages::CannotOpenFile, path));
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    ssize_t got;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    close(fd);
    if (got < 0) throw Exception(FormatMessage(messages::CannotOpenFile, path));
    return bytes;
}

} // namespace os
