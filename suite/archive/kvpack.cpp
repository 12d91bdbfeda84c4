// Builds the suite archive program, or with --zip a plain zip of the files alone:
//   kvpack [--flat] [--deflate] <stub> <out> <root-folder> <list-file>
//   kvpack --zip [--flat] [--deflate] <out> <root-folder> <list-file>
// The list names the files under the root folder, one relative name a line, '/' between
// folders, '#' starting a comment line; they are kept in the archive in list order. With
// --flat each file is kept under its file name alone, so that all of them are extracted
// into one folder. With --deflate the files are deflated; otherwise they are stored as they
// are. Every entry carries the time SOURCE_DATE_EPOCH gives (seconds since 1970, UTC), or
// 2000-01-01 without it, so that the same files of one commit give the same archive.
#include "suite/archive/Pack.h"
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct Options {
    suite::PackOptions pack;
    bool zipAlone = false;
};

// Consumes the leading options; false on one it does not know.
bool ReadOptions(int &argc, char **&argv, Options &options) {
    for (; argc > 0 && std::strncmp(argv[0], "--", 2) == 0; --argc, ++argv) {
        if (std::strcmp(argv[0], "--zip") == 0) {
            options.zipAlone = true;
        } else if (std::strcmp(argv[0], "--flat") == 0) {
            options.pack.naming = suite::EntryNaming::ByFileName;
        } else if (std::strcmp(argv[0], "--deflate") == 0) {
            options.pack.compression = suite::EntryCompression::Deflated;
        } else {
            return false;
        }
    }
    return true;
}

// The entries' time from SOURCE_DATE_EPOCH when it is set; false when it is not a number.
bool ReadSourceDateEpoch(suite::PackOptions &options) {
    const char *value = std::getenv("SOURCE_DATE_EPOCH");
    if (value == nullptr) return true;
    const char *end = value + std::strlen(value);
    long long seconds = 0;
    const auto [stop, error] = std::from_chars(value, end, seconds);
    if (error != std::errc() || stop != end || stop == value || seconds < 0) return false;
    options.entryTime = static_cast<time_t>(seconds);
    return true;
}

// Writes what the arguments ask for; throws ArchiveError as the packer does.
void Write(char **argv, const Options &options) {
    if (options.zipAlone) {
        suite::PackZip(argv[0], argv[1], suite::ReadNameList(argv[2]), options.pack);
        return;
    }
    suite::PackArchive(argv[0], argv[1], argv[2], suite::ReadNameList(argv[3]), options.pack);
    // The result is a program, started even where execute bits matter.
    namespace fs = std::filesystem;
    fs::permissions(argv[1], fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
}

} // namespace

int main(int argc, char **argv) {
    Options options;
    --argc;
    ++argv;
    if (!ReadOptions(argc, argv, options) || argc != (options.zipAlone ? 3 : 4)) {
        std::cerr << "usage: kvpack [--flat] [--deflate] <stub> <out> <root-folder> <list-file>\n"
                     "       kvpack --zip [--flat] [--deflate] <out> <root-folder> <list-file>\n";
        return 2;
    }
    if (!ReadSourceDateEpoch(options.pack)) {
        std::cerr << "kvpack: SOURCE_DATE_EPOCH is not a count of seconds\n";
        return 2;
    }
    // A zip keeps its entries' times as local times: in UTC they are the same on every machine.
    setenv("TZ", "UTC", 1);
    tzset();
    try {
        Write(argv, options);
    } catch (const std::exception &failure) {
        std::cerr << "kvpack: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
