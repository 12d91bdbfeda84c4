#include "platform/os/Drives.h"
#include "tests/unit/os_test_folder.h"

namespace {

std::string Describe(const std::vector<os::Drive> &table) {
    std::string text;
    for (const os::Drive &drive : table)
        text += std::string(text.empty() ? "" : " ") + drive.letter + "=" + drive.folder;
    return text;
}

struct TableCase {
    const char *variable;
    const char *expected;
};

const TableCase kTables[] = {
    {"c=/home/ann;d=/media/usb", "c=/home/ann d=/media/usb"},
    {"D=/x;c=/y", "c=/y d=/x"},               // letters kept lower case, in letter order
    {"c=/a/;", "c=/a"},                       // trailing slash and empty pair dropped
    {"z=/", "z=/"},                           // the root stays "/"
    {"c=/a;C=/b", "c=/b"},                    // a letter given twice keeps its later folder
    {"c=/media/my usb", "c=/media/my usb"},   // a folder is taken whole
    {"cd=/x;1=/y;=/z;e=;f=relative;g/h", ""}, // malformed pairs are skipped
    {"", ""},
};

TEST(DriveTable, ParsesTheVariable) {
    for (const TableCase &test : kTables)
        EXPECT_EQ(Describe(os::ParseDriveTable(test.variable)), test.expected) << test.variable;
}

class DrivesTest : public OsTestFolder {};

TEST_F(DrivesTest, WithoutTheVariableCIsHomeAndZIsTheRoot) {
    unsetenv("KESTROVA_DRIVES");
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(Describe(os::Drives()), "c=/home/ann z=/");
}

TEST_F(DrivesTest, TheVariableReplacesTheDefaults) {
    UseDrives("d=/media/usb");
    EXPECT_EQ(Describe(os::Drives()), "d=/media/usb");
    EXPECT_EQ(os::DriveFolder('D'), "/media/usb");
    EXPECT_EQ(os::DriveFolder('c'), std::nullopt);
}

struct OwnerCase {
    const char *path;
    char drive; // 0: none
};

TEST_F(DrivesTest, TheClosestFolderOwnsAPath) {
    const OwnerCase cases[] = {
        {"/home/ann", 'c'},          {"/home/ann/x", 'c'},      {"/home/anne", 'z'},
        {"/home/ann/games/kv", 'd'}, {"/home/ann/gamesx", 'c'}, {"/", 'z'},
        {"/etc/passwd", 'z'},
    };
    UseDrives("c=/home/ann;d=/home/ann/games;z=/");
    for (const OwnerCase &test : cases) {
        const auto drive = os::DriveOf(test.path);
        EXPECT_EQ(drive ? drive->letter : 0, test.drive) << test.path;
    }
}

TEST_F(DrivesTest, APathUnderNoDriveHasNone) {
    UseDrives("c=/home/ann");
    EXPECT_FALSE(os::DriveOf("/etc"));
    EXPECT_FALSE(os::DriveOf("relative/path"));
}

TEST_F(DrivesTest, AFolderReachedThroughALinkStillBelongsToItsDrive) {
    MakeFolder("real/games");
    std::filesystem::create_directory_symlink(At("real"), At("link"));
    UseDrives("c=" + At("link"));
    const auto drive = os::DriveOf(At("real/games"));
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->letter, 'c');
    EXPECT_EQ(drive->folder, At("real"));
}

} // namespace
