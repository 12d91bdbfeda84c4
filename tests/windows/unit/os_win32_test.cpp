// The os layer's Windows side on real drives: the test runner maps Wine drive letters to
// tmpfs mounts of its own (one with room, one full, one read-only) and names them in
// KV_DRIVE_GOOD, KV_DRIVE_FULL and KV_DRIVE_READONLY. Without them these tests are skipped.
#include "platform/os/Drives.h"
#include "platform/os/FileHandles.h"
#include "platform/os/Files.h"
#include "platform/os/Folder.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

std::optional<char> DriveNamed(const char *variable) {
    const char *value = std::getenv(variable);
    if (!value || !value[0]) return std::nullopt;
    return value[0];
}

class WineDrives : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto good = DriveNamed("KV_DRIVE_GOOD"), full = DriveNamed("KV_DRIVE_FULL"),
                   readOnly = DriveNamed("KV_DRIVE_READONLY");
        if (!good || !full || !readOnly) GTEST_SKIP() << "no test drives mapped";
        good_ = *good;
        full_ = *full;
        readOnly_ = *readOnly;
        savedFolder_ = os::GetCurrentDir();
        // A fresh folder of the test's own on the good drive.
        folder_ = std::string(1, good_) + ":\\" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(os::CreateDir(folder_));
    }
    void TearDown() override {
        if (!savedFolder_.empty()) os::SetCurrentDir(savedFolder_);
    }
    std::string At(const std::string &name) const { return folder_ + "\\" + name; }

    char good_ = 0, full_ = 0, readOnly_ = 0;
    std::string folder_, savedFolder_;
};

TEST_F(WineDrives, TheDriveTableListsTheSystemsDrives) {
    const std::vector<os::Drive> drives = os::Drives();
    for (char letter : {good_, full_, readOnly_}) {
        const auto found = std::find_if(drives.begin(), drives.end(), [letter](const os::Drive &d) {
            return d.letter == char(std::tolower(letter));
        });
        EXPECT_NE(found, drives.end()) << letter;
    }
    EXPECT_TRUE(
        std::is_sorted(drives.begin(), drives.end(),
                       [](const os::Drive &a, const os::Drive &b) { return a.letter < b.letter; }));
}

TEST_F(WineDrives, FreeSpaceIsWhatTheDriveHas) {
    EXPECT_GT(os::DiskFree(good_), 1024 * 1024);
    EXPECT_LT(os::DiskFree(full_), 64 * 1024);
    EXPECT_GE(os::DiskFree(full_), 0);
    EXPECT_EQ(os::DiskFree('q'), -1) << "a letter with no drive";
}

TEST_F(WineDrives, NamesMatchIgnoringCase) {
    ASSERT_TRUE(os::CreateDir(At("Pegwyn")));
    const os::FileHandle file = os::CreateExclusive(At("Pegwyn\\Col1.bmp"));
    ASSERT_NE(file, os::NoFile);
    EXPECT_TRUE(os::CloseFile(file));
    EXPECT_TRUE(os::FileExists(At("PEGWYN/col1.BMP")));
    EXPECT_TRUE(os::DirectoryExists(At("pegwyn")));
    EXPECT_FALSE(os::FileExists(At("pegwyn")));
    EXPECT_FALSE(os::DirectoryExists(At("pegwyn\\col1.bmp")));
}

TEST_F(WineDrives, AFileSharedWithNobodyCannotBeOpenedAgain) {
    const os::FileHandle held = os::CreateExclusive(At("held.txt"));
    ASSERT_NE(held, os::NoFile);
    EXPECT_EQ(os::OpenForReading(At("held.txt"), false), os::NoFile);
    EXPECT_EQ(os::CreateExclusive(At("held.txt")), os::NoFile);
    EXPECT_EQ(os::WriteBytes(held, "abc", 3), 3);
    os::CloseFile(held);
    const os::FileHandle reader = os::OpenForReading(At("held.txt"), false);
    const os::FileHandle second = os::OpenForReading(At("held.txt"), false);
    EXPECT_NE(reader, os::NoFile);
    EXPECT_NE(second, os::NoFile) << "two readers share the file";
    EXPECT_EQ(os::OpenForReading(At("held.txt"), true), os::NoFile) << "not while others read";
    EXPECT_EQ(os::FileSize(reader), 3);
    os::CloseFile(reader);
    os::CloseFile(second);
}

TEST_F(WineDrives, AReadOnlyDriveTakesNoFilesAndAFullOneNoBytes) {
    const std::string root(1, readOnly_);
    EXPECT_EQ(os::CreateExclusive(root + ":\\new.txt"), os::NoFile);
    EXPECT_FALSE(os::CreateDir(root + ":\\new"));
    const os::FileHandle file = os::CreateExclusive(std::string(1, full_) + ":\\more.bin");
    if (file == os::NoFile) return; // some systems refuse even the empty file
    const std::vector<char> block(size_t{256} * 1024, 'x');
    EXPECT_LT(os::WriteBytes(file, block.data(), int64_t(block.size())), int64_t(block.size()));
    os::CloseFile(file);
    os::DeleteFile(std::string(1, full_) + ":\\more.bin");
}

TEST_F(WineDrives, FoldersAndFilesComeAndGo) {
    EXPECT_TRUE(os::CreateDir(At("a")));
    EXPECT_FALSE(os::CreateDir(At("a"))) << "it exists";
    EXPECT_FALSE(os::CreateDir(At("b\\c"))) << "its parent is missing";
    os::CloseFile(os::CreateExclusive(At("a\\f.txt")));
    EXPECT_FALSE(os::RemoveDir(At("a"))) << "not empty";
    EXPECT_FALSE(os::DeleteFile(At("a"))) << "never a folder";
    EXPECT_TRUE(os::DeleteFile(At("a\\F.TXT")));
    EXPECT_TRUE(os::RemoveDir(At("a")));
    EXPECT_FALSE(os::DirectoryExists(At("a")));
}

// The target system's names never hold these characters; Wine would make such names on the
// host, so the layer refuses them itself, before anything is made.
TEST_F(WineDrives, NamesWithCharactersTheSystemReservesAreRefused) {
    for (const char *name :
         {"c:evil", "sub:name", "a*b", "what?", "say \"hi\"", "<evil>", "a|b", "tab\tname"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(os::CreateDir(At(name)));
        EXPECT_EQ(os::CreateExclusive(At(name)), os::NoFile);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "nothing was made";
    EXPECT_TRUE(os::CreateDir(At("plain name (1)"))) << "other names are made as before";
}

TEST_F(WineDrives, TheCurrentFolderIsOnItsDrive) {
    ASSERT_TRUE(os::CreateDir(At("here")));
    ASSERT_TRUE(os::SetCurrentDir(At("here")));
    std::string current = os::GetCurrentDir();
    std::transform(current.begin(), current.end(), current.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::string expected = At("here");
    std::transform(expected.begin(), expected.end(), expected.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_EQ(current, expected);
    EXPECT_FALSE(os::SetCurrentDir(At("missing")));
    EXPECT_TRUE(os::FileExists(os::OwnProgramPath()));
}

// The runner's drive of links (KV_DRIVE_LINKS) holds "link", a link to its folder "outside":
// a folder made current through it would take the names meant for the link's place.
TEST(WineLinks, ALinkIsNoFolderToMakeCurrent) {
    const auto links = DriveNamed("KV_DRIVE_LINKS");
    if (!links) GTEST_SKIP() << "the test runner named no drive with links (KV_DRIVE_LINKS)";
    const std::string saved = os::GetCurrentDir(), root = std::string(1, *links) + ":\\";
    EXPECT_FALSE(os::SetCurrentDir(root + "link"));
    EXPECT_EQ(os::GetCurrentDir(), saved) << "the current folder stays";
    EXPECT_TRUE(os::SetCurrentDir(root + "outside"));
    os::SetCurrentDir(saved);
}

// The started program's names stay where they were meant to only if its folder is no link.
TEST(WineLinks, ALinkIsNoFolderToStartAProgramIn) {
    const auto links = DriveNamed("KV_DRIVE_LINKS");
    if (!links) GTEST_SKIP() << "the test runner named no drive with links (KV_DRIVE_LINKS)";
    const std::string program = "c:\\windows\\system32\\hostname.exe",
                      root = std::string(1, *links) + ":\\";
    EXPECT_FALSE(os::StartProgram(program, root + "link"));
    EXPECT_FALSE(os::StartProgram(program, root + "holder\\Frontend"));
    os::ProgramWatch watch;
    EXPECT_TRUE(os::StartProgram(program, root + "outside", &watch));
    watch.End();
}

// The system may show a drive's root as a link (Wine does, for a drive on a host mount): it is
// the drive's own folder all the same.
TEST_F(WineDrives, ADrivesRootIsAFolderToEnter) {
    const std::string root = std::string(1, good_) + ":\\";
    EXPECT_TRUE(os::DirectoryExists(root));
    EXPECT_FALSE(os::FileExists(root));
    EXPECT_TRUE(os::SetCurrentDir(root));
}

TEST_F(WineDrives, AFolderTakesFilesBelowItAndRenamesThem) {
    os::Folder folder;
    ASSERT_TRUE(folder.Open(At("KV temp_archive")));
    EXPECT_TRUE(folder.MakeFolder("Pegwyn/help"));
    const os::FileHandle file = folder.CreateFile("Pegwyn/help/page.txt", false);
    ASSERT_NE(file, os::NoFile);
    EXPECT_EQ(os::OpenForReading(At("KV temp_archive\\Pegwyn\\help\\page.txt"), false), os::NoFile)
        << "held while it is written";
    EXPECT_EQ(os::WriteBytes(file, "page", 4), 4);
    EXPECT_TRUE(os::CloseFile(file));
    EXPECT_TRUE(folder.Rename("Pegwyn/help/page.txt", "page.txt"));
    EXPECT_TRUE(os::FileExists(At("KV temp_archive\\page.txt")));
    EXPECT_TRUE(folder.DeleteFile("page.txt"));
    EXPECT_FALSE(folder.DeleteFile("Pegwyn")) << "never a folder";
}

// The program runs by its full path; the watch follows it by its process handle until it
// ends on its own.
TEST_F(WineDrives, AStartedProgramIsWatchedUntilItEnds) {
    const std::string program = "c:\\windows\\system32\\hostname.exe";
    ASSERT_TRUE(os::FileExists(program));
    os::ProgramWatch watch;
    ASSERT_TRUE(os::StartProgram(program, folder_, &watch));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (watch.Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(watch.Running());
    EXPECT_FALSE(os::StartProgram(At("missing.exe"), folder_));
}

// A drive with more free than 32 bits count, holding a sparse file of 5 GiB with "KV" written
// 123 bytes past 4 GiB, both made by the test runner (KV_DRIVE_LARGE): free space, sizes,
// positions and offsets past 32 bits, which a 32-bit program passes to the system in two halves.
TEST(WineLargeDrive, SizesAndOffsetsPastThirtyTwoBits) {
    const auto large = DriveNamed("KV_DRIVE_LARGE");
    if (!large) GTEST_SKIP() << "the test runner named no large drive (KV_DRIVE_LARGE)";
    constexpr int64_t FourGiB = int64_t(1) << 32;
    constexpr int64_t At = FourGiB + 123;
    EXPECT_GT(os::DiskFree(*large), FourGiB);

    const std::string root(1, *large);
    const os::FileHandle file = os::OpenForReading(root + ":\\sparse.bin", false);
    ASSERT_NE(file, os::NoFile);
    EXPECT_EQ(os::FileSize(file), 5 * (int64_t(1) << 30));
    char pair[2] = {};
    EXPECT_EQ(os::ReadBytesAt(file, At, pair, 2), 2);
    EXPECT_EQ(std::string(pair, 2), "KV");
    ASSERT_TRUE(os::SetFilePosition(file, At));
    EXPECT_EQ(os::FilePosition(file), At);
    EXPECT_EQ(os::ReadBytes(file, pair, 2), 2);
    EXPECT_EQ(os::FilePosition(file), At + 2);

    const std::string copy = root + ":\\copy.bin";
    const os::FileHandle to = os::CreateExclusive(copy);
    ASSERT_NE(to, os::NoFile);
    EXPECT_EQ(os::CopyBytesAt(file, At, to, 2), os::CopyOutcome::Complete);
    EXPECT_EQ(os::FilePosition(file), At + 2) << "the source's position stays";
    EXPECT_EQ(os::FileSize(to), 2);
    os::CloseFile(to);
    os::CloseFile(file);
    EXPECT_TRUE(os::DeleteFile(copy));
}

} // namespace
