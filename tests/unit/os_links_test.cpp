#include "platform/os/FileHandles.h"
#include "platform/os/Files.h"
#include "platform/os/Folder.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "tests/unit/os_test_folder.h"
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

// Drive d is the folder "drive"; "outside" lies beside it, with a file and a folder that links
// planted on the drive point at. Whatever is tried through a link, "outside" stays as it was.
struct LinkCase {
    const char *what;
    const char *link;   // planted below the drive's folder
    const char *target; // in the test folder
    std::function<bool()> tryIt;
};

class LinksTest : public OsTestFolder {
  protected:
    void SetUp() override {
        OsTestFolder::SetUp();
        MakeFolder("drive");
        MakeFile("outside/viewer.exe", "stale marker");
        MakeFile("outside/keep.txt", "the user's own file");
        MakeFile("outside.exe", "a program elsewhere");
        UseDrives("d=" + At("drive"));
        std::filesystem::current_path(At("drive"));
        before_ = Outside();
    }

    void Plant(const std::string &name, const std::string &target) const {
        fs::create_directories(fs::path(At("drive/" + name)).parent_path());
        fs::create_symlink(At(target), At("drive/" + name));
    }

    // Every entry of the folder "outside" and the file beside it, with its bytes.
    std::map<std::string, std::string> Outside() const {
        std::map<std::string, std::string> listing{{"outside.exe", ReadFile("outside.exe")}};
        for (const auto &entry : fs::recursive_directory_iterator(At("outside"))) {
            const std::string name = fs::relative(entry.path(), At("outside")).string();
            listing[name] = entry.is_regular_file() ? ReadFile("outside/" + name) : "<folder>";
        }
        return listing;
    }

    // Each case, on a fresh drive with its link planted, fails and leaves the outside as it was.
    template <size_t N> void ExpectEachRefused(const LinkCase (&cases)[N]) {
        for (const LinkCase &test : cases) {
            SCOPED_TRACE(test.what);
            Plant(test.link, test.target);
            EXPECT_FALSE(test.tryIt());
            EXPECT_EQ(Outside(), before_);
            fs::remove_all(At("drive"));
            MakeFolder("drive");
            std::filesystem::current_path(At("drive"));
        }
    }

    std::map<std::string, std::string> before_;
};

bool Created(const std::string &path) {
    const os::FileHandle file = os::CreateExclusive(path);
    os::CloseFile(file);
    return file != os::NoFile;
}

bool FolderOpened(const std::string &path) {
    os::Folder folder;
    return folder.Open(path);
}

TEST_F(LinksTest, NoChangeGoesThroughAPlantedLink) {
    const LinkCase cases[] = {
        {"delete in the scratch folder", "KV temp_archive", "outside",
         [] { return os::DeleteFile("d:\\KV temp_archive\\viewer.exe"); }},
        {"delete, the link's name in another case", "kv TEMP_ARCHIVE", "outside",
         [] { return os::DeleteFile("d:\\KV temp_archive\\viewer.exe"); }},
        {"create in the scratch folder", "KV temp_archive", "outside",
         [] { return Created("d:\\KV temp_archive\\keep.txt"); }},
        {"enter the scratch folder", "KV temp_archive", "outside",
         [] { return os::SetCurrentDir("d:\\KV temp_archive"); }},
        {"make a folder in the scratch folder", "KV temp_archive", "outside",
         [] { return os::CreateDir("d:\\KV temp_archive\\Frontend"); }},
        {"remove the scratch folder", "KV temp_archive", "outside",
         [] { return os::RemoveDir("d:\\KV temp_archive"); }},
        {"open the scratch folder for extraction", "KV temp_archive", "outside",
         [] { return FolderOpened("d:\\KV temp_archive"); }},
        {"create the staged archive", "KVtemp_1.exe", "outside.exe",
         [] { return Created("d:\\KVtemp_1.exe"); }},
        {"make the install folder", "Games", "outside",
         [] { return os::CreateDir("d:\\Games\\Kestrova"); }},
        {"make the install folder, named relative", "Games", "outside",
         [] { return os::CreateDir("Games\\Kestrova"); }},
        {"make the install folder, a host path", "Games", "outside",
         [] { return os::CreateDir(os::HostPath("d:\\") + "/Games/Kestrova"); }},
        {"enter the install folder", "Games/Kestrova", "outside",
         [] { return os::SetCurrentDir("d:\\Games\\Kestrova"); }},
        {"place a file in the install folder", "Games", "outside",
         [] { return Created("d:\\Games\\Kestrova\\keep.txt"); }},
        {"extract into the install folder's path", "Games", "outside",
         [] { return FolderOpened("d:\\Games\\Kestrova"); }},
    };
    ExpectEachRefused(cases);
}

bool OpenedForReading(const std::string &path) {
    const os::FileHandle file = os::OpenForReading(path, false);
    os::CloseFile(file);
    return file != os::NoFile;
}

// What is read or started through a link would hand the installation bytes or a program that
// someone else chose: a file of the user's copied onto a shared drive, or any program run.
TEST_F(LinksTest, NothingIsReadOrStartedThroughAPlantedLink) {
    MakeFile("outside/run.exe", "#!/bin/sh\necho ran > \"" + At("outside/ran") + "\"\n");
    std::filesystem::permissions(At("outside/run.exe"), fs::perms::owner_all);
    before_ = Outside();
    const LinkCase cases[] = {
        {"open an extracted file", "KV temp_archive/keep.txt", "outside/keep.txt",
         [] { return OpenedForReading("d:\\KV temp_archive\\keep.txt"); }},
        {"open an extracted file, named relative", "KV temp_archive/keep.txt", "outside/keep.txt",
         [] { return OpenedForReading("KV temp_archive\\keep.txt"); }},
        {"open a file through the scratch folder", "KV temp_archive", "outside",
         [] { return OpenedForReading("d:\\KV temp_archive\\keep.txt"); }},
        {"read a whole file", "KV temp_archive/keep.txt", "outside/keep.txt",
         [] { return os::ReadWholeFile("d:\\KV temp_archive\\keep.txt").has_value(); }},
        {"find a file through the scratch folder", "KV temp_archive", "outside",
         [] { return os::FileExists("d:\\KV temp_archive\\keep.txt"); }},
        {"find a folder through a link", "Games", "outside",
         [] { return os::DirectoryExists("d:\\Games"); }},
        {"start the staged archive", "KVtemp_1.exe", "outside/run.exe",
         [] { return os::StartProgram("d:\\KVtemp_1.exe", "d:\\"); }},
        {"start a program in a folder through a link", "Games", "outside",
         [] { return os::StartProgram("d:\\Games\\run.exe", "d:\\"); }},
        {"start a program in a current folder through a link", "Games", "outside",
         [this] {
             fs::copy_file(At("outside/run.exe"), At("drive/run.exe"));
             return os::StartProgram("d:\\run.exe", "d:\\Games");
         }},
    };
    ExpectEachRefused(cases);
}

// The directory search of the target system finds a link as the entry it is: not a folder,
// so a file; one that cannot be opened.
TEST_F(LinksTest, ALinkInAFilesPlaceIsFoundButNotOpened) {
    Plant("viewer.exe", "outside/viewer.exe");
    Plant("Games", "outside");
    EXPECT_TRUE(os::FileExists("d:\\viewer.exe"));
    EXPECT_FALSE(OpenedForReading("d:\\viewer.exe"));
    EXPECT_EQ(os::LastErrorText(), "a link lies on the way");
    EXPECT_TRUE(os::FileExists("Games"));
    EXPECT_FALSE(os::DirectoryExists("Games"));
}

// A host path names what the host gives a program, its own file or one it holds open, often
// by a link of the host's: it is read as the host resolves it.
TEST_F(LinksTest, AHostPathIsReadAsTheHostResolvesIt) {
    EXPECT_TRUE(OpenedForReading("/proc/self/exe"));
    fs::create_symlink(At("outside/keep.txt"), At("host link.txt"));
    const auto bytes = os::ReadWholeFile(At("host link.txt"));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "the user's own file");
}

TEST_F(LinksTest, ALinkOnTheWayIsNamedAsTheReason) {
    Plant("KV temp_archive", "outside");
    os::Folder folder;
    ASSERT_FALSE(folder.Open("d:\\KV temp_archive\\Frontend"));
    EXPECT_EQ(os::LastErrorText(), "a link lies on the way");
}

TEST_F(LinksTest, ALinkInAFilesPlaceIsDeletedItselfAndNothingElse) {
    Plant("KVtemp_1.exe", "outside.exe");
    EXPECT_TRUE(os::DeleteFile("d:\\KVtemp_1.exe"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(At("drive/KVtemp_1.exe"))));
    EXPECT_EQ(Outside(), before_);
}

TEST_F(LinksTest, LinksInsideAHeldFolderAreRefusedToo) {
    os::Folder folder;
    ASSERT_TRUE(folder.Open("d:\\KV temp_archive"));
    Plant("KV temp_archive/Frontend", "outside");
    Plant("KV temp_archive/viewer.exe", "outside/viewer.exe");
    EXPECT_FALSE(folder.MakeFolder("Frontend/Pictures"));
    EXPECT_EQ(folder.CreateFile("Frontend/keep.txt", false), os::NoFile);
    EXPECT_EQ(folder.CreateFile("viewer.exe", false), os::NoFile);
    EXPECT_EQ(os::LastErrorText(), "a link lies on the way");
    EXPECT_TRUE(folder.DeleteFile("viewer.exe")); // the link itself
    EXPECT_EQ(Outside(), before_);
}

// The user chose the drive's folder, so the links on the way to it are theirs to follow.
TEST_F(LinksTest, TheDrivesOwnFolderMayBeALink) {
    fs::create_symlink(At("drive"), At("drive link"));
    UseDrives("d=" + At("drive link"));
    EXPECT_TRUE(os::CreateDir("d:\\Kestrova"));
    EXPECT_TRUE(os::SetCurrentDir("d:\\Kestrova"));
    EXPECT_TRUE(Created("readme.txt"));
    EXPECT_TRUE(fs::is_regular_file(At("drive/Kestrova/readme.txt")));
    EXPECT_TRUE(FolderOpened("d:\\KV temp_archive\\Frontend"));
    EXPECT_TRUE(fs::is_directory(At("drive/KV temp_archive/Frontend")));
}

} // namespace
