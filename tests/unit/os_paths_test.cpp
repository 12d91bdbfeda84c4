#include "platform/os/FileHandles.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "tests/unit/os_test_folder.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

class PathsTest : public OsTestFolder {
  protected:
    // Drive c is the scratch folder, with the current folder in c:\sub.
    void SetUp() override {
        OsTestFolder::SetUp();
        MakeFolder("sub");
        UseDrives("c=" + root_ + ";z=/"); // on Windows the system's drives stay
        std::filesystem::current_path(At("sub"));
    }
};

struct MappingCase {
    const char *path;
    const char *expected; // "@" stands for drive c's folder
};

TEST_F(PathsTest, WindowsNamesMapToHostPaths) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    const MappingCase cases[] = {
        {"c:\\a\\b", "@/a/b"},
        {"C:/a/b", "@/a/b"},
        {"c:", "@"},
        {"c:\\", "@"},
        {"c:a", "@/a"},
        {"c:\\a\\.\\b\\", "@/a/b"},
        {"c:\\..\\..\\x", "@/x"}, // ".." stops at the drive's root
        {"c:\\a\\..\\b", "@/b"},
        {"\\a", "@/a"}, // the current folder's drive
        {"\\", "@"},
        {"a\\b", "a/b"}, // relative stays relative
        {"a/b", "a/b"},
        {"..\\..\\..\\x", "@/x"}, // climbing from c:\sub stops at c:\ too
        {"/tmp/x", "/tmp/x"},     // a host path passes through
        {"z:\\etc", "/etc"},
    };
    for (const MappingCase &test : cases) {
        std::string expected = test.expected;
        if (expected[0] == '@') expected.replace(0, 1, root_);
        EXPECT_EQ(os::HostPath(test.path), expected) << test.path;
    }
}

TEST_F(PathsTest, AnUnknownDriveNamesNothingThatCanExist) {
    EXPECT_FALSE(os::DirectoryExists("q:\\"));
    EXPECT_FALSE(os::FileExists("q:\\x"));
    EXPECT_FALSE(os::CreateDir("q:\\x"));
    EXPECT_FALSE(os::SetCurrentDir("q:\\"));
    EXPECT_EQ(std::filesystem::current_path(), At("sub"));
}

TEST_F(PathsTest, AMissingNameIsFoundIgnoringCase) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    MakeFolder("Pegwyn");
    MakeFile("Pegwyn/col1.bmp");
    EXPECT_EQ(os::HostPath("c:\\pegwyn\\COL1.BMP"), At("Pegwyn/col1.bmp"));
    std::filesystem::current_path(root_);
    EXPECT_EQ(os::HostPath("pegwyn/col1.bmp"), "Pegwyn/col1.bmp");
    EXPECT_EQ(os::HostPath("PEGWYN\\new.txt"), "Pegwyn/new.txt"); // a new name keeps its case
}

TEST_F(PathsTest, AnExactNameWinsOverOneDifferingInCase) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    MakeFile("readme", "lower");
    MakeFile("README", "upper");
    EXPECT_EQ(os::HostPath("c:\\README"), At("README"));
    EXPECT_EQ(os::HostPath("c:\\readme"), At("readme"));
}

// What a file is read through, the name as the platform walks it or its host path, makes no
// difference: both take the same route and the same rule of case, with folders kept or not.
TEST_F(PathsTest, AHostPathNamesTheFileThatTheNameFinds) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    MakeFolder("Pegwyn");
    MakeFile("Pegwyn/col1.bmp", "col1");
    MakeFile("Pegwyn/readme", "lower");
    MakeFile("Pegwyn/README", "upper");
    MakeFile("sub/Note.txt", "note");
    auto readThroughTheWalk = [](const std::string &name) {
        const os::FileHandle file = os::OpenForReading(name, false);
        if (file == os::NoFile) return std::string("(none)");
        std::string bytes(64, '\0');
        bytes.resize(
            static_cast<size_t>(std::max<int64_t>(0, os::ReadBytes(file, bytes.data(), 64))));
        os::CloseFile(file);
        return bytes;
    };
    auto readThroughTheHost = [](const std::string &name) {
        std::ifstream file(os::HostPath(name), std::ios::binary);
        if (!file) return std::string("(none)");
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const char *const names[] = {
        "c:\\pegwyn\\COL1.BMP", "c:\\Pegwyn\\readme", "c:\\Pegwyn\\README", "c:\\PEGWYN\\ReadMe",
        "..\\pegwyn\\col1.bmp", "\\PEGWYN\\col1.bmp", "note.txt",           "c:\\pegwyn\\missing"};
    for (const bool kept : {false, true}) {
        std::optional<os::KeptFolders> keptFolders;
        if (kept) keptFolders.emplace();
        for (const char *name : names) {
            SCOPED_TRACE(std::string(name) + (kept ? ", folders kept" : ""));
            EXPECT_EQ(readThroughTheWalk(name), readThroughTheHost(name));
        }
    }
    EXPECT_EQ(readThroughTheWalk("c:\\pegwyn\\COL1.BMP"), "col1") << "the case rule found it";
}

TEST_F(PathsTest, TheCurrentFolderRoundTripsInWindowsForm) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    MakeFolder("games/kv");
    EXPECT_EQ(os::GetCurrentDir(), "c:\\sub");
    EXPECT_TRUE(os::SetCurrentDir("c:\\GAMES\\kv"));
    EXPECT_EQ(os::GetCurrentDir(), "c:\\games\\kv");
    EXPECT_TRUE(os::SetCurrentDir("c:\\"));
    EXPECT_EQ(os::GetCurrentDir(), "c:\\");
    EXPECT_TRUE(os::SetCurrentDir("games"));
    EXPECT_EQ(os::GetCurrentDir(), "c:\\games");
}

TEST_F(PathsTest, TheCurrentFolderTakesTheClosestDrive) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    MakeFolder("games/kv");
    UseDrives("c=" + root_ + ";d=" + At("games") + ";z=/");
    ASSERT_TRUE(os::SetCurrentDir("c:\\games\\kv"));
    EXPECT_EQ(os::GetCurrentDir(), "d:\\kv");
    UseDrives("z=/");
    std::string expected = "z:" + At("games/kv");
    for (char &c : expected)
        if (c == '/') c = '\\';
    EXPECT_EQ(os::GetCurrentDir(), expected);
}

TEST_F(PathsTest, AFolderUnderNoDriveComesAsItsHostPath) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    MakeFolder("outside");
    UseDrives("c=" + At("sub"));
    ASSERT_TRUE(os::SetCurrentDir(At("outside")));
    const std::string current = os::GetCurrentDir();
    EXPECT_EQ(current, At("outside"));
    ASSERT_TRUE(os::SetCurrentDir("c:\\"));
    EXPECT_TRUE(os::SetCurrentDir(current));
    EXPECT_EQ(std::filesystem::current_path(), At("outside"));
    EXPECT_EQ(os::HostPath("\\x"), "/x"); // the root of no drive is the host's root
}

TEST_F(PathsTest, AMissingFolderCannotBeMadeCurrent) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    EXPECT_FALSE(os::SetCurrentDir("c:\\missing"));
    EXPECT_FALSE(os::SetCurrentDir(""));
    MakeFile("file");
    EXPECT_FALSE(os::SetCurrentDir("c:\\file"));
    EXPECT_EQ(os::GetCurrentDir(), "c:\\sub");
}

TEST_F(PathsTest, ReadWholeFileReadsBytesAndNothingFromAMissingFileOrAFolder) {
    MakeFile("sub/data.bin", std::string("a\0b", 3));
    EXPECT_EQ(os::ReadWholeFile("DATA.BIN"), (std::vector<uint8_t>{'a', 0, 'b'}));
    EXPECT_EQ(os::ReadWholeFile(OnDrive("nothing.txt")), std::nullopt);
    EXPECT_EQ(os::ReadWholeFile(OnDrive("sub")), std::nullopt);
}

} // namespace
