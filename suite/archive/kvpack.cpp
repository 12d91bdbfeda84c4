// Builds the suite archive program:
//   kvpack [--flat] [--deflate] <stub> <out> <root-folder> <list-file>
// The list names the files under the root folder, one relative name a line, '/' between
// folders, '#' starting a comment line; they are kept in the archive in list order. With
// --flat each file is kept under its file name alone, so that all of them are extracted
// into one folder. With --deflate the files are deflated; otherwise they are stored as they
// are.
#include "suite/archive/Pack.h"
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct Options {
    suite::EntryNaming naming = suite::EntryNaming::AsListed;
    suite::EntryCompression compression = suite::EntryCompression::Stored;
};

// Consumes the leading options; false on one it does not know.
bool ReadOptions(int &argc, char **&argv, Options &options) {
    for (; argc > 0 && std::strncmp(argv[0], "--", 2) == 0; --argc, ++argv) {
        if (std::strcmp(argv[0], "--flat") == 0) {
            options.naming = suite::EntryNaming::ByFileName;
        } else if (std::strcmp(argv[0], "--deflate") == 0) {
            options.compression = suite::EntryCompression::Deflated;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    Options options;
    --argc;
    ++argv;
    if (!ReadOptions(argc, argv, options) || argc != 4) {
        std::cerr << "usage: kvpack [--flat] [--deflate] <stub> <out> <root-folder> <list-file>\n";
        return 2;
    }
    try {
        suite::PackArchive(argv[0], argv[1], argv[2], suite::ReadNameList(argv[3]), options.naming,
                           options.compression);
        // The result is a program, started even where execute bits matter.
        namespace fs = std::filesystem;
        fs::permissions(argv[1],
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
    } catch (const std::exception &failure) {
        std::cerr << "kvpack: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
