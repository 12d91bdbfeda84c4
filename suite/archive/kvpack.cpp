// Builds the suite archive program: kvpack <stub> <out> <root-folder> <list-file>.
// The list names the files under the root folder, one relative name a line, '/' between
// folders; they are stored in the archive in list order.
#include "suite/archive/ArchiveError.h"
#include "suite/archive/Pack.h"
#include <filesystem>
#include <iostream>

int main(int argc, char **argv) {
    if (argc != 5) {
        std::cerr << "usage: kvpack <stub> <out> <root-folder> <list-file>\n";
        return 2;
    }
    try {
        suite::PackArchive(argv[1], argv[2], argv[3], suite::ReadNameList(argv[4]));
        // The result is a program, started even where execute bits matter.
        namespace fs = std::filesystem;
        fs::permissions(argv[2],
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
    } catch (const std::exception &failure) {
        std::cerr << "kvpack: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
