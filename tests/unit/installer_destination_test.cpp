// The installation's destination as plain values: the paths derived from a drive letter and a
// folder name, and the rules on them, with no window and no drive.
#include "installer/Destination.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using installer::TDestination;

// The drive alone gives the root and the installation's names there.
TEST(Destination, TheDriveGivesTheRootAndTheNamesAtIt) {
    const TDestination onD('d', "Kestrova");
    EXPECT_EQ(onD.DriveLetter(), "d");
    EXPECT_EQ(onD.DriveRoot(), "d:\\");
    EXPECT_EQ(onD.StagedArchive(), "d:\\KVtemp_1.exe");
    EXPECT_EQ(onD.ScratchFolder(), "d:\\KV temp_archive");
    const TDestination none(std::nullopt, "Kestrova");
    EXPECT_EQ(none.DriveLetter(), "");
    EXPECT_EQ(none.DriveRoot(), "");
    EXPECT_EQ(none.InstallPath(), "") << "no drive, no install folder";
    EXPECT_EQ(none.InstallFolder(), "");
}

struct PathsCase {
    const char *what;
    std::string folderName;
    std::string installPath;
    std::vector<std::string> folders;
};

// The install path keeps the name as typed, but for its slashes; its folders are what the
// target system makes of it.
const PathsCase PathsCases[] = {
    {"the designed name",
     "Kestrova (Shareware)",
     "c:\\Kestrova (Shareware)",
     {"Kestrova (Shareware)"}},
    {"forward slashes are backslashes", "a/b\\c", "c:\\a\\b\\c", {"a", "b", "c"}},
    {"a leading slash stays below the root", "/escape", "c:\\\\escape", {"escape"}},
    {"\"..\" goes no higher than the root", "a/../../escape", "c:\\a\\..\\..\\escape", {"escape"}},
    {"\".\" and empty names are no folder", ".\\x\\.\\\\y\\", "c:\\.\\x\\.\\\\y\\", {"x", "y"}},
    {"an empty name is the root", "", "c:\\", {}},
};

TEST(Destination, DerivesTheInstallFolderFromTheFolderName) {
    for (const PathsCase &c : PathsCases) {
        SCOPED_TRACE(c.what);
        const TDestination destination('c', c.folderName);
        EXPECT_EQ(destination.InstallPath(), c.installPath);
        EXPECT_EQ(destination.InstallFolder(), c.installPath + "\\");
        EXPECT_EQ(destination.FoldersOfInstallPath(), c.folders);
    }
}

// Forty names of `length` characters, each in the group of its line.
TStringList ManifestOfNames(size_t length) {
    TStringList manifest;
    for (int line = 0; line < installer::ManifestLines; ++line) {
        const std::string number = std::to_string(100 + line);
        manifest.Add(std::string(length - number.size(), 'f') + number);
    }
    return manifest;
}

struct KeepableCase {
    const char *what;
    std::optional<char> drive;
    std::string folderName;
    size_t nameLength;
    bool keepable;
};

// The deepest folder is "Frontend" (247 characters at most with the drive); the deepest file
// is a name in it (259 at most). "c:\" and "\Frontend" leave the folder name 235 characters.
const KeepableCase KeepableCases[] = {
    {"the designed name", 'c', "Kestrova (Shareware)", 12, true},
    {"a folder in a folder", 'c', "Games\\Kestrova", 12, true},
    {"no drive", std::nullopt, "Kestrova", 12, false},
    {"an empty name", 'c', "", 12, false},
    {"the root itself", 'c', ".\\a\\..", 12, false},
    {"another drive in the name", 'c', "d:\\evil", 12, false},
    {"a device name", 'c', "sub\\Lpt3 .log", 12, false},
    {"a trailing dot", 'c', "My Suite.", 12, false},
    {"the scratch folder's name", 'c', "kv TEMP_ARCHIVE\\sub", 12, false},
    {"the staged archive's name", 'c', "KVtemp_1.EXE", 12, false},
    {"the scratch folder's name below the root", 'c', "sub\\KV temp_archive", 12, true},
    {"the longest folder that fits", 'c', std::string(235, 'a'), 11, true},
    {"one character more", 'c', std::string(236, 'a'), 3, false},
    {"the longest folder with a file one too long", 'c', std::string(235, 'a'), 12, false},
    {"\"..\" counted as the system takes it", 'c', "x\\..\\" + std::string(235, 'a'), 11, true},
};

TEST(Destination, AnInstallFolderIsMadeOnlyWhereTheSystemKeepsEveryPath) {
    for (const KeepableCase &c : KeepableCases) {
        SCOPED_TRACE(c.what);
        const TDestination destination(c.drive, c.folderName);
        EXPECT_EQ(destination.IsKeepableInstallFolder(ManifestOfNames(c.nameLength)), c.keepable);
    }
}

TEST(Destination, EachManifestLinePlacesIntoTheFolderOfItsGroup) {
    struct Case {
        int32_t line;
        std::string folder;
    };
    const std::string install = "c:\\Kestrova\\";
    for (const Case &c : {Case{0, install}, Case{4, install}, Case{5, install + "Frontend\\"},
                          Case{24, install + "Frontend\\"}, Case{25, install + "Pegwyn\\"},
                          Case{35, install + "Pegwyn\\"}, Case{36, install + "Viewer\\"},
                          Case{39, install + "Viewer\\"}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(installer::GroupFolder(install, installer::GroupOf(c.line)), c.folder);
    }
    EXPECT_EQ(installer::ManifestPath("c:\\dist"), "c:\\dist\\ShInst.DAT");
    EXPECT_EQ(installer::ManifestPath("c:\\"), "c:\\ShInst.DAT");
}

} // namespace
