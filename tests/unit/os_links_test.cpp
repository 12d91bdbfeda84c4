#include "platform/os/FileHandles.h"
#include "platform/os/Files.h"
#include "platform/os/Folder.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "tests/unit/RunnersLinks.h"
#include "tests/unit/os_test_folder.h"
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

// Drive d is a fresh folder "drive N" for each case; "outside" lies beside it, with a file and a
// folder that links planted on the drive point at. Whatever is tried through a link, "outside"
// stays as it was. On Windows, whose drives are the system's, "drive N" is a folder on a drive
// of the test runner's, where the runner's host program plants the links.
struct LinkCase {
    const char *what;
    const char *link;   // planted below the drive's folder
    const char *target; // in the test folder
    std::function<bool()> tryIt;
    // The target is gone once the link is planted: the link leads nowhere. Such a link is
    // planted to a file that is then deleted, as a system may not show it otherwise.
    bool leadsNowhere = false;
};

class LinksTest : public OsTestFolder {
  protected:
    void SetUp() override {
        OsTestFolder::SetUp();
#ifdef _WIN32
        const auto linksDrive = runners_links::DriveRoot();
        if (!linksDrive) GTEST_SKIP() << runners_links::kWhyNone;
        fs::remove(root_);
        static int scratchFolders = 0;
        root_ = *linksDrive + "kv-links-" + std::to_string(++scratchFolders);
        fs::create_directories(root_);
#endif
        MakeFile("outside/viewer.exe", "stale marker");
        MakeFile("outside/keep.txt", "the user's own file");
        MakeFile("outside.exe", "a program elsewhere");
        FreshDrive();
        before_ = Outside();
    }

    void TearDown() override {
#ifdef _WIN32
        // The runner removes its links drive whole: a program here cannot remove a link, and
        // removing the scratch folder would go through its links.
        root_.clear();
#endif
        OsTestFolder::TearDown();
    }

    // A new, empty drive d, made the current folder.
    void FreshDrive() {
        drive_ = "drive " + std::to_string(++drives_);
        MakeFolder(drive_);
        if (!kDrivesAreTheSystems) UseDrives("d=" + At(drive_));
        fs::current_path(At(drive_));
    }

    // A name on drive d in drive form: "d:\name", or on Windows the drive folder's own name.
    std::string OnD(const std::string &name) const {
        return (kDrivesAreTheSystems ? At(drive_) : std::string("d:")) + "\\" + name;
    }

    void Plant(const std::string &name, const std::string &target) const {
        fs::create_directories(fs::path(At(drive_ + "/" + name)).parent_path());
#ifdef _WIN32
        ASSERT_TRUE(runners_links::MakeLink(root_, drive_ + "/" + name, target));
#else
        fs::create_symlink(At(target), At(drive_ + "/" + name));
#endif
    }

    // Every entry of the folder "outside" and the file beside it, with its bytes.
    std::map<std::string, std::string> Outside() const {
        std::map<std::string, std::string> listing{{"outside.exe", ReadFile("outside.exe")}};
        for (const auto &entry : fs::recursive_directory_iterator(At("outside"))) {
            const std::string name = fs::relative(entry.path(), At("outside")).generic_string();
            listing[name] = entry.is_regular_file() ? ReadFile("outside/" + name) : "<folder>";
        }
        return listing;
    }

    // Each case, on a fresh drive with its link planted, fails and leaves the outside as it was.
    template <size_t N> void ExpectEachRefused(const LinkCase (&cases)[N]) {
        for (const LinkCase &test : cases) {
            SCOPED_TRACE(test.what);
            if (test.leadsNowhere) MakeFile(test.target, "");
            Plant(test.link, test.target);
            if (test.leadsNowhere) fs::remove(At(test.target));
            EXPECT_FALSE(test.tryIt());
            EXPECT_EQ(Outside(), before_);
            FreshDrive();
        }
    }

    // Whether the system shows the planted `name` as a link.
    bool SeenAsLink(const std::string &name) const {
#ifdef _WIN32
        return runners_links::ShownAsLink(At(drive_ + "/" + name));
#else
        return fs::is_symlink(fs::symlink_status(At(drive_ + "/" + name)));
#endif
    }
    static constexpr const char *kFileLinksUnseen =
        "this system shows a link to a file as the file it leads to, so a program cannot delete "
        "the link alone";

    std::map<std::string, std::string> before_;
    std::string drive_;
    int drives_ = 0;
};

bool Created(const std::string &path) {
    const os::FileHandle file = os::CreateExclusive(path);
    os::CloseFile(file);
    return file != os::NoFile;
}

bool CreatedInFolder(const std::string &folderPath, const std::string &name) {
    os::Folder folder;
    if (!folder.Open(folderPath)) return false;
    const os::FileHandle file = folder.CreateFile(name, false);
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
         [this] { return os::DeleteFile(OnD("KV temp_archive\\viewer.exe")); }},
        {"delete, the link's name in another case", "kv TEMP_ARCHIVE", "outside",
         [this] { return os::DeleteFile(OnD("KV temp_archive\\viewer.exe")); }},
        {"create in the scratch folder", "KV temp_archive", "outside",
         [this] { return Created(OnD("KV temp_archive\\keep.txt")); }},
        {"enter the scratch folder", "KV temp_archive", "outside",
         [this] { return os::SetCurrentDir(OnD("KV temp_archive")); }},
        {"make a folder in the scratch folder", "KV temp_archive", "outside",
         [this] { return os::CreateDir(OnD("KV temp_archive\\Frontend")); }},
        {"remove the scratch folder", "KV temp_archive", "outside",
         [this] { return os::RemoveDir(OnD("KV temp_archive")); }},
        {"open the scratch folder for extraction", "KV temp_archive", "outside",
         [this] { return FolderOpened(OnD("KV temp_archive")); }},
        {"create the staged archive", "KVtemp_1.exe", "outside.exe",
         [this] { return Created(OnD("KVtemp_1.exe")); }},
        {"make the install folder", "Games", "outside",
         [this] { return os::CreateDir(OnD("Games\\Kestrova")); }},
        {"make the install folder, named relative", "Games", "outside",
         [] { return os::CreateDir("Games\\Kestrova"); }},
        {"make the install folder, a host path", "Games", "outside",
         [this] { return os::CreateDir(os::HostPath(OnD("")) + "/Games/Kestrova"); }},
        {"enter the install folder", "Games/Kestrova", "outside",
         [this] { return os::SetCurrentDir(OnD("Games\\Kestrova")); }},
        {"place a file in the install folder", "Games", "outside",
         [this] { return Created(OnD("Games\\Kestrova\\keep.txt")); }},
        {"extract into the install folder's path", "Games", "outside",
         [this] { return FolderOpened(OnD("Games\\Kestrova")); }},
        {"create the staged archive where a link leads nowhere", "KVtemp_1.exe", "outside/new.exe",
         [this] { return Created(OnD("KVtemp_1.exe")); }, true},
        {"place a file where a link leads nowhere", "Games/Kestrova/Kestrova.exe",
         "outside/new.exe", [this] { return Created(OnD("Games\\Kestrova\\Kestrova.exe")); }, true},
        {"extract a file where a link leads nowhere", "KV temp_archive/a.txt", "outside/new.txt",
         [this] { return CreatedInFolder(OnD("KV temp_archive"), "a.txt"); }, true},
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
         [this] { return OpenedForReading(OnD("KV temp_archive\\keep.txt")); }},
        {"open an extracted file, named relative", "KV temp_archive/keep.txt", "outside/keep.txt",
         [] { return OpenedForReading("KV temp_archive\\keep.txt"); }},
        {"open a file through the scratch folder", "KV temp_archive", "outside",
         [this] { return OpenedForReading(OnD("KV temp_archive\\keep.txt")); }},
        {"read a whole file", "KV temp_archive/keep.txt", "outside/keep.txt",
         [this] { return os::ReadWholeFile(OnD("KV temp_archive\\keep.txt")).has_value(); }},
        {"find a file through the scratch folder", "KV temp_archive", "outside",
         [this] { return os::FileExists(OnD("KV temp_archive\\keep.txt")); }},
        {"find a folder through a link", "Games", "outside",
         [this] { return os::DirectoryExists(OnD("Games")); }},
        {"start the staged archive", "KVtemp_1.exe", "outside/run.exe",
         [this] { return os::StartProgram(OnD("KVtemp_1.exe"), OnD("")); }},
        {"start a program in a folder through a link", "Games", "outside",
         [this] { return os::StartProgram(OnD("Games\\run.exe"), OnD("")); }},
        {"start a program in a current folder through a link", "Games", "outside",
         [this] {
             fs::copy_file(At("outside/run.exe"), At(drive_ + "/run.exe"));
             return os::StartProgram(OnD("run.exe"), OnD("Games"));
         }},
        {"start the front end as the user", "Kestrova.exe", "outside/run.exe",
         [this] { return os::StartProgramAsUser(OnD("Kestrova.exe"), OnD("")); }},
        {"start a program as the user in a current folder through a link", "Games", "outside",
         [this] {
             fs::copy_file(At("outside/run.exe"), At(drive_ + "/run.exe"));
             return os::StartProgramAsUser(OnD("run.exe"), OnD("Games"));
         }},
    };
    ExpectEachRefused(cases);
}

// The directory search of the target system finds a link as the entry it is: not a folder,
// so a file; one that cannot be opened.
TEST_F(LinksTest, ALinkInAFilesPlaceIsFoundButNotOpened) {
    Plant("viewer.exe", "outside/viewer.exe");
    Plant("Games", "outside");
    EXPECT_TRUE(os::FileExists(OnD("viewer.exe")));
    EXPECT_FALSE(OpenedForReading(OnD("viewer.exe")));
    EXPECT_EQ(os::LastErrorText(), "a link lies on the way");
    EXPECT_TRUE(os::FileExists("Games"));
    EXPECT_FALSE(os::DirectoryExists("Games"));
}

// A host path names what the host gives a program, its own file or one it holds open, often
// by a link of the host's: it is read as the host resolves it.
TEST_F(LinksTest, AHostPathIsReadAsTheHostResolvesIt) {
    if (kDrivesAreTheSystems)
        GTEST_SKIP() << "every name lies on a drive here: there is no host path";
    EXPECT_TRUE(OpenedForReading("/proc/self/exe"));
    fs::create_symlink(At("outside/keep.txt"), At("host link.txt"));
    const auto bytes = os::ReadWholeFile(At("host link.txt"));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "the user's own file");
}

TEST_F(LinksTest, ALinkOnTheWayIsNamedAsTheReason) {
    Plant("KV temp_archive", "outside");
    os::Folder folder;
    ASSERT_FALSE(folder.Open(OnD("KV temp_archive\\Frontend")));
    EXPECT_EQ(os::LastErrorText(), "a link lies on the way");
}

TEST_F(LinksTest, ALinkInAFilesPlaceIsDeletedItselfAndNothingElse) {
    Plant("KVtemp_1.exe", "outside.exe");
    if (!SeenAsLink("KVtemp_1.exe")) {
        // The link cannot be deleted alone there; what it leads to is never deleted instead.
        EXPECT_FALSE(os::DeleteFile(OnD("KVtemp_1.exe")));
        EXPECT_EQ(Outside(), before_);
        GTEST_SKIP() << kFileLinksUnseen;
    }
    EXPECT_TRUE(os::DeleteFile(OnD("KVtemp_1.exe")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(At(drive_ + "/KVtemp_1.exe"))));
    EXPECT_EQ(Outside(), before_);
}

TEST_F(LinksTest, LinksInsideAHeldFolderAreRefusedToo) {
    os::Folder folder;
    ASSERT_TRUE(folder.Open(OnD("KV temp_archive")));
    Plant("KV temp_archive/Frontend", "outside");
    Plant("KV temp_archive/viewer.exe", "outside/viewer.exe");
    EXPECT_FALSE(folder.MakeFolder("Frontend/Pictures"));
    EXPECT_EQ(folder.CreateFile("Frontend/keep.txt", false), os::NoFile);
    EXPECT_EQ(folder.CreateFile("viewer.exe", false), os::NoFile);
    EXPECT_EQ(os::LastErrorText(), "a link lies on the way");
    // The link itself, where the system shows it; refused where it does not. Whether it is
    // shown is asked before the delete, which takes it away.
    const bool shown = SeenAsLink("KV temp_archive/viewer.exe");
    EXPECT_EQ(folder.DeleteFile("viewer.exe"), shown);
    EXPECT_EQ(Outside(), before_);
}

// A folder kept open for many names is the one first reached, without a link: once a folder on
// its way, or itself, is moved aside and a link planted in its place, the next name still
// lands in the folder first reached and nothing goes through the link. Links made by the test
// are the POSIX side's own.
#ifndef _WIN32
TEST_F(LinksTest, AKeptFolderSwappedForALinkLeadsNothingThroughIt) {
    for (const char *swapped : {"Games", "Games/Kestrova"}) {
        SCOPED_TRACE(swapped);
        MakeFolder(drive_ + "/Games/Kestrova");
        const os::KeptFolders keptFolders;
        ASSERT_TRUE(Created(OnD("Games\\Kestrova\\first.txt")));
        fs::rename(At(drive_ + "/" + swapped), At(drive_ + "/aside"));
        Plant(swapped, "outside");
        EXPECT_TRUE(Created(OnD("Games\\Kestrova\\second.txt")));
        const std::string reached = std::string(swapped) == "Games" ? "aside/Kestrova" : "aside";
        EXPECT_TRUE(fs::is_regular_file(At(drive_ + "/" + reached + "/second.txt")));
        EXPECT_EQ(Outside(), before_);
        FreshDrive();
    }
}
#endif

// The user chose the drive's folder, so the links on the way to it are theirs to follow. On
// Windows the runner's links drive, where the scratch folder lies, is reached through a link on
// the host.
TEST_F(LinksTest, TheDrivesOwnFolderMayBeALink) {
#ifdef _WIN32
    const std::string drive = root_ + "\\", own = root_;
#else
    fs::create_symlink(At("drive 1"), At("drive link"));
    UseDrives("d=" + At("drive link"));
    const std::string drive = "d:\\", own = At("drive 1");
#endif
    EXPECT_TRUE(os::SetCurrentDir(drive));
    EXPECT_TRUE(os::CreateDir(drive + "Kestrova"));
    EXPECT_TRUE(os::SetCurrentDir(drive + "Kestrova"));
    EXPECT_TRUE(Created("readme.txt"));
    EXPECT_TRUE(fs::is_regular_file(own + "/Kestrova/readme.txt"));
    EXPECT_TRUE(FolderOpened(drive + "KV temp_archive\\Frontend"));
    EXPECT_TRUE(fs::is_directory(own + "/KV temp_archive/Frontend"));
}

} // namespace
