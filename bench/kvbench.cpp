// One piece of our file work, run as its own process so that the benchmark times it the same
// way as the command it is compared with:
//   kvbench stage <source> <dest>        the installer's staging copy of one file
//   kvbench place <folder> <dest> <list> the installer's placement: each listed file of the
//                                        folder placed into dest, then deleted, then the folder
//   kvbench extract <program> <dest>     the suite archive program's extraction
// Staging and placement use the installer's own primitives: for staging a copy through two
// file streams, the source held shared with nobody; for placement PlaceFile with the folders
// kept, and the os layer's deletes, named as the installer names them.
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/rtl/FileStream.h"
#include "suite/archive/Extract.h"
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void CopyLikeTheInstaller(const std::string &source, const std::string &dest) {
    TFileStream from(source, fmOpenRead | fmShareExclusive);
    TFileStream to(dest, fmCreate);
    to.CopyFrom(from, from.Size());
}

// As the installer places its files: from the scratch folder made current, each by its name
// there to its full name in the install folder, whose folder is kept open meanwhile; then the
// deletes by the same names and the removal of the emptied folder from outside it.
bool Place(const std::string &folder, const std::string &dest, const std::string &listPath) {
    std::ifstream list(listPath);
    std::string name;
    std::vector<std::string> names;
    while (std::getline(list, name))
        names.push_back(name);
    if (!os::CreateDir(dest) || !os::SetCurrentDir(folder)) return false;
    // As the installer's placement does: while this lives, every os call below on this thread
    // finds a folder it has reached from the drive once again where it was reached.
    const os::KeptFolders foldersReachedOnceFromTheDrive;
    for (const auto &file : names)
        PlaceFile(file, dest + "\\" + file);
    for (const auto &file : names)
        os::DeleteFile(file);
    return os::SetCurrentDir(dest) && os::RemoveDir(folder);
}

int Run(int argc, char **argv) {
    const std::string work = argc > 1 ? argv[1] : "";
    if (work == "stage" && argc == 4) {
        CopyLikeTheInstaller(argv[2], argv[3]);
        return 0;
    }
    if (work == "place" && argc == 5) return Place(argv[2], argv[3], argv[4]) ? 0 : 1;
    if (work == "extract" && argc == 4) {
        const auto result = suite::Extract(argv[2], argv[3]);
        if (!result.ok) std::cerr << "kvbench: " << result.reason << "\n";
        return result.ok ? 0 : 1;
    }
    std::cerr << "usage: kvbench stage <source> <dest> | place <folder> <dest> <list> | "
                 "extract <program> <dest>\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception &failure) {
        std::cerr << "kvbench: " << failure.what() << "\n";
        return 1;
    }
}
