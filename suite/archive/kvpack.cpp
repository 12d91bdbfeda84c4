// Builds the suite archive program: kvpack [--flat] <stub> <out> <root-folder> <list-file>.
// The list names the files under the root folder, one relative name a line, '/' between
// folders, '#' starting a comment line; they are stored in the archive in list order. With
// --flat each file is stored under its file name alone, so that all of them are extracted
// into one folder.
#include "suite/archive/Pack.h"
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char **argv) {
    const bool flat = argc > 1 && std::string(argv[1]) == "--flat";
    char **args = argv + (flat ? 2 : 1);
    if (argc - (flat ? 2 : 1) != 4) {
        std::cerr << "usage: kvpack [--flat] <stub> <out> <root-folder> <list-file>\n";
        return 2;
    }
    try {
        const auto naming = flat ? suite::EntryNaming::ByFileName : suite::EntryNaming::AsListed;
        suite::PackArchive(args[0], args[1], args[2], suite::ReadNameList(args[3]), naming);
        // The result is a program, started even where execute bits matter.
        namespace fs = std::filesystem;
        fs::permissions(args[1],
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
    } catch (const std::exception &failure) {
        std::cerr << "kvpack: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
