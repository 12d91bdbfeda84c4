#include "platform/os/FileHandles.h"
#include "platform/os/Files.h"
#include "platform/os/FreeSpaceForTests.h"
#include "platform/os/Paths.h"
#include "tests/unit/os_test_folder.h"
#include <algorithm>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

class FilesTest : public OsTestFolder {
  protected:
    void SetUp() override {
        OsTestFolder::SetUp();
        UseDrives("c=" + root_);
        std::filesystem::current_path(root_);
    }
};

struct ExistsCase {
    std::string path;
    bool file;
    bool folder;
};

TEST_F(FilesTest, AFileIsNotAFolderAndAFolderIsNotAFile) {
    MakeFile("viewer.exe");
    MakeFolder("KV temp_archive/viewer.exe");
    const ExistsCase cases[] = {
        {"viewer.exe", true, false},
        {OnDrive("VIEWER.EXE"), true, false},
        {"KV temp_archive", false, true},
        {OnDrive("kv temp_archive\\viewer.exe"), false, true},
        {"missing", false, false},
        {"", false, false}, // an empty name finds nothing, not the current folder
        {"c:", false, true},
        {"q:\\viewer.exe", false, false},
    };
    for (const ExistsCase &test : cases) {
        EXPECT_EQ(os::FileExists(test.path), test.file) << test.path;
        EXPECT_EQ(os::DirectoryExists(test.path), test.folder) << test.path;
    }
}

TEST_F(FilesTest, CreateDirMakesOneLevelOnly) {
    EXPECT_TRUE(os::CreateDir(OnDrive("Kestrova")));
    EXPECT_TRUE(std::filesystem::is_directory(At("Kestrova")));
    EXPECT_FALSE(os::CreateDir(OnDrive("KESTROVA"))); // exists, ignoring case
    EXPECT_FALSE(os::CreateDir(OnDrive("new\\inner")));
    EXPECT_FALSE(std::filesystem::exists(At("new")));
    EXPECT_FALSE(os::CreateDir(""));
}

TEST_F(FilesTest, RemoveDirTakesOnlyAnEmptyFolder) {
    MakeFile("full/file");
    MakeFolder("empty");
    EXPECT_FALSE(os::RemoveDir("full"));
    EXPECT_TRUE(std::filesystem::exists(At("full/file")));
    EXPECT_FALSE(os::RemoveDir("full\\file"));
    EXPECT_TRUE(os::RemoveDir(OnDrive("EMPTY")));
    EXPECT_FALSE(std::filesystem::exists(At("empty")));
    EXPECT_FALSE(os::RemoveDir("empty"));
}

TEST_F(FilesTest, DeleteFileNeverTakesAFolder) {
    MakeFile("KVtemp_1.exe");
    MakeFolder("folder");
    EXPECT_TRUE(os::DeleteFile("kvtemp_1.EXE"));
    EXPECT_FALSE(std::filesystem::exists(At("KVtemp_1.exe")));
    EXPECT_FALSE(os::DeleteFile("KVtemp_1.exe"));
    EXPECT_FALSE(os::DeleteFile("folder"));
    EXPECT_TRUE(std::filesystem::is_directory(At("folder")));
    EXPECT_FALSE(os::DeleteFile(""));
}

bool Created(const std::string &path) {
    const os::FileHandle file = os::CreateExclusive(path);
    os::CloseFile(file);
    return file != os::NoFile;
}

// Folders kept open for many names are found again only while their names still lead to
// them: a folder that this layer removed and made again is the new one, and a relative name
// starts from the current folder of its own call.
TEST_F(FilesTest, KeptFoldersFollowAFolderMadeAgainAndTheCurrentFolder) {
    MakeFolder("one");
    MakeFolder("two");
    const os::KeptFolders keptFolders;
    ASSERT_TRUE(os::CreateDir(OnDrive("Kestrova")));
    ASSERT_TRUE(Created(OnDrive("Kestrova\\first.txt")));
    EXPECT_TRUE(os::DeleteFile(OnDrive("kestrova\\FIRST.TXT")));
    EXPECT_TRUE(os::RemoveDir(OnDrive("Kestrova")));
    ASSERT_TRUE(os::CreateDir(OnDrive("Kestrova")));
    EXPECT_TRUE(Created(OnDrive("Kestrova\\second.txt")));
    EXPECT_TRUE(std::filesystem::is_regular_file(At("Kestrova/second.txt")));
    for (const char *folder : {"one", "two"}) {
        ASSERT_TRUE(os::SetCurrentDir(OnDrive(folder)));
        EXPECT_TRUE(Created("here.txt"));
        EXPECT_TRUE(std::filesystem::is_regular_file(At(std::string(folder) + "/here.txt")));
    }
}

std::vector<std::string> Names(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A kept folder's entries are read once for names in another letter case: what this layer
// made there since is found in any case, and what it deleted is not found any more.
TEST_F(FilesTest, KeptFoldersFindWhatWasMadeThereInAnyCase) {
    MakeFolder("Kestrova");
    const os::KeptFolders keptFolders;
    ASSERT_TRUE(Created(OnDrive("Kestrova\\Readme.txt")));
    ASSERT_TRUE(Created(OnDrive("Kestrova\\README.TXT")));
    EXPECT_EQ(Names(At("Kestrova")), std::vector<std::string>{"Readme.txt"});
    ASSERT_TRUE(os::DeleteFile(OnDrive("Kestrova\\readme.txt")));
    ASSERT_TRUE(Created(OnDrive("Kestrova\\README.TXT")));
    EXPECT_EQ(Names(At("Kestrova")), std::vector<std::string>{"README.TXT"});
}

TEST_F(FilesTest, DiskFreeIsUnknownWithoutADriveOrItsFolder) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    UseDrives("c=" + root_ + ";m=" + At("missing") + ";f=" + At("file"));
    MakeFile("file");
    EXPECT_GT(os::DiskFree('c'), 0);
    // Others may write to the same disk between the two readings.
    EXPECT_NEAR(double(os::DiskFree('C')), double(os::DiskFree('c')), 64 << 20);
    EXPECT_EQ(os::DiskFree('m'), -1);
    EXPECT_EQ(os::DiskFree('f'), -1);
    EXPECT_EQ(os::DiskFree('q'), -1);
}

// Mounts and file modes made by the test are the POSIX side's own; the Windows side's free
// space and read-only drives are tested on the runner's drives (tests/windows/unit).
#ifndef _WIN32
TEST_F(FilesTest, DiskFreeFollowsASmallFileSystem) {
    const std::string mounted = MountTmpfs("small", "1m");
    if (mounted.empty())
        GTEST_SKIP() << "mounting a tmpfs was refused (" << mountRefusal_
                     << "): it needs root with CAP_SYS_ADMIN";
    UseDrives("t=" + mounted);
    const int64_t before = os::DiskFree('t');
    EXPECT_GT(before, 1024 * 1024 - 65536);
    EXPECT_LE(before, 1024 * 1024);
    MakeFile("small/half", std::string(size_t{512} * 1024, 'x'));
    const int64_t after = os::DiskFree('t');
    EXPECT_LE(after, before - int64_t{512} * 1024);
    EXPECT_GE(after, 0);
}
#endif

// 12345 bytes, not a whole number of blocks, is a figure that no file system gives.
TEST_F(FilesTest, DiskFreeTakesAStandInSourceOnlyWhileItLives) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    UseDrives("c=" + root_ + ";m=" + At("missing"));
    {
        std::string asked;
        const os::FreeSpaceForTests free([&asked](const std::string &folder) {
            asked = folder;
            return int64_t{12345};
        });
        EXPECT_EQ(os::DiskFree('c'), 12345);
        EXPECT_EQ(asked, root_);
        EXPECT_EQ(os::DiskFree('m'), -1); // a missing folder stays unknown
    }
    EXPECT_GT(os::DiskFree('c'), 0);
    EXPECT_NE(os::DiskFree('c'), 12345);
}

#ifndef _WIN32
TEST_F(FilesTest, ReadOnlyFolderRefusesChangesToAnOrdinaryUser) {
    MakeFolder("locked/inner");
    MakeFile("locked/file");
    chmod(At("locked").c_str(), 0555);
    {
        const TFileModesEnforced asAnOrdinaryUser;
        EXPECT_FALSE(os::CreateDir("locked\\new"));
        EXPECT_FALSE(os::RemoveDir("locked\\inner"));
        EXPECT_FALSE(os::DeleteFile("locked\\file"));
    }
    chmod(At("locked").c_str(), 0755);
    EXPECT_TRUE(std::filesystem::exists(At("locked/inner")));
    EXPECT_TRUE(std::filesystem::exists(At("locked/file")));
}

#endif

} // namespace
