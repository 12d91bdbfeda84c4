// The suite archive program's window: Extract writes the suite's files into the chosen
// drive's scratch folder and ends the program; a failure is told in the window, which stays.
#include "platform/forms/Application.h"
#include "suite/kvshar/ArchiveWindow.h"
#include "tests/unit/ArchiveTestSupport.h"
#include "tests/unit/TestSupport.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using archive_test::JoinProgram;
using archive_test::MakeZip;

// The window's drives d and e are folders of the test's own where the drive table is the
// test's; on Windows, where a drive letter cannot stand for a folder of the test's, they are
// two drives of the test runner's (KV_DRIVE_D, KV_DRIVE_C), their scratch folders removed before
// and after.
class ArchiveWindowTest : public ::testing::Test {
  protected:
    ArchiveWindowTest() {
        if (!Letter('d') || !Letter('e')) return; // SetUp skips
        RemoveScratchFolders();
        fs::create_directories(DriveFolder('d'));
        UseDrives("d=" + DriveFolder('d').string());
        WriteText(Program(),
                  JoinProgram(MakeZip({{"viewer.exe", "the viewer"}, {"readme.txt", "read me"}})));
        fs::current_path(DriveFolder('d'));
        OpenWindow();
    }
    void SetUp() override {
        if (!Letter('d') || !Letter('e'))
            GTEST_SKIP() << "the test runner named no drives for the test (KV_DRIVE_C, KV_DRIVE_D)";
    }
    // Here rather than in the destructor, so that a failure to clean up is reported, not fatal.
    void TearDown() override {
        UnsetVariable("KESTROVA_DRIVES");
        ResetApplication();
        fs::current_path(scratch.Path());
        if (Letter('d') && Letter('e')) RemoveScratchFolders();
    }

    void OpenWindow() {
        ResetApplication();
        CreateArchiveWindows();
        ArchiveWindow->ArchivePath = Program();
        ArchiveWindow->Show();
    }
    // On Windows the drives are the system's: d and e are there already.
    static void UseDrives(const std::string &table) {
        if (!kDrivesAreTheSystems) SetVariable("KESTROVA_DRIVES", table);
    }
    // The letter that stands for the test's drive d or e.
    static char Letter(char drive) {
        if (!kDrivesAreTheSystems) return drive;
        const char *letter = std::getenv(drive == 'd' ? "KV_DRIVE_D" : "KV_DRIVE_C");
        return letter && letter[0] ? letter[0] : '\0';
    }
    fs::path DriveFolder(char drive) const {
        if (kDrivesAreTheSystems) return std::string(1, Letter(drive)) + ":\\";
        return scratch.Path() / std::string(1, drive);
    }
    void RemoveScratchFolders() const {
        std::error_code ignored;
        for (const fs::path &root : {DriveFolder('d'), DriveFolder('e')})
            fs::remove_all(root / "KV temp_archive", ignored);
    }
    std::string Program() const { return (scratch.Path() / "KVshar.exe").string(); }
    fs::path ScratchFolder(char drive = 'd') const {
        return DriveFolder(drive) / "KV temp_archive";
    }

    TScratchFolder scratch;
};

TEST_F(ArchiveWindowTest, ExtractWritesTheFilesOnTheDriveOfTheCurrentFolder) {
    ASSERT_EQ(Application.Title, "Kestrova Archive");
    ASSERT_EQ(ArchiveWindow->DriveBox.Drive(), Letter('d'));
    ArchiveWindow->ExtractButton.Click();
    EXPECT_TRUE(fs::exists(ScratchFolder() / "readme.txt"));
    EXPECT_TRUE(fs::exists(ScratchFolder() / "viewer.exe"));
    EXPECT_EQ(ArchiveWindow->StatusLabel.Caption, "Extracted 2 files.");
    EXPECT_TRUE(Application.Terminated());
}

TEST_F(ArchiveWindowTest, ADamagedArchiveIsToldAndLeavesNoMarker) {
    std::string bytes;
    {
        std::ifstream in(Program(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[bytes.find("read me")] ^= 0x20;
    std::ofstream(Program(), std::ios::binary) << bytes;
    ArchiveWindow->ExtractButton.Click();
    EXPECT_FALSE(fs::exists(ScratchFolder() / "viewer.exe"));
    EXPECT_NE(ArchiveWindow->StatusLabel.Caption.find("damaged"), std::string::npos)
        << ArchiveWindow->StatusLabel.Caption;
    EXPECT_FALSE(Application.Terminated()) << "the window stays, to try again or close";
}

// A message longer than the status line wraps, whole, and the window grows down to show it,
// with Close below it as designed.
TEST_F(ArchiveWindowTest, ALongMessageWrapsAndTheWindowGrowsToShowItWhole) {
    const TLabel &status = ArchiveWindow->StatusLabel;
    const TButton &close = ArchiveWindow->CloseButton;
    EXPECT_EQ(status.ShownLines().size(), 2u) << status.Caption;
    EXPECT_EQ(ArchiveWindow->ClientHeight, 150);
    EXPECT_EQ(close.Top, 112);
    const std::string name = "..\\..\\" + std::string(80, 'e') + "vil.t";
    WriteText(Program(), JoinProgram(MakeZip({{name, "x"}, {"viewer.exe", "v"}})));
    ArchiveWindow->ExtractButton.Click();
    ASSERT_NE(status.Caption.find(name), std::string::npos) << status.Caption;
    const std::vector<std::string> lines = status.ShownLines();
    EXPECT_GT(lines.size(), 2u);
    std::string shown, whole = status.Caption;
    for (const std::string &line : lines) {
        EXPECT_LE(Application.Display().TextExtent(status.EffectiveFont(), line).Width,
                  status.Width)
            << line;
        shown += line;
    }
    std::erase(whole, ' ');
    std::erase(shown, ' ');
    EXPECT_EQ(shown, whole) << "every character shows, in order";
    EXPECT_EQ(status.Height, status.ShownHeight());
    EXPECT_EQ(close.Top, status.Top + status.Height + 4);
    EXPECT_EQ(ArchiveWindow->ClientHeight, close.Top + close.Height + 13);
}

// The installer looks for the files on the drive it started the program from; files written
// elsewhere would only be left there, so the user is told first and must ask again.
TEST_F(ArchiveWindowTest, AnotherDriveIsUsedOnlyWhenAskedForTwice) {
    fs::create_directories(DriveFolder('e'));
    UseDrives("d=" + DriveFolder('d').string() + ";e=" + DriveFolder('e').string());
    OpenWindow();

    ArchiveWindow->DriveBox.SetDrive(Letter('e'));
    ArchiveWindow->ExtractButton.Click();
    EXPECT_EQ(ArchiveWindow->StatusLabel.Caption,
              std::string("The installer looks for the files on drive ") + Letter('d') +
                  ":.\nClick Extract again to use drive " + Letter('e') + ": instead.");
    EXPECT_FALSE(fs::exists(ScratchFolder('e'))) << "nothing written yet";
    EXPECT_FALSE(Application.Terminated());

    ArchiveWindow->ExtractButton.Click();
    EXPECT_TRUE(fs::exists(ScratchFolder('e') / "viewer.exe"));
    EXPECT_FALSE(fs::exists(ScratchFolder()));
    EXPECT_TRUE(Application.Terminated());
}

TEST_F(ArchiveWindowTest, NoChosenDriveExtractsNothing) {
    ArchiveWindow->DriveBox.SetItemIndex(-1);
    ArchiveWindow->ExtractButton.Click();
    EXPECT_EQ(ArchiveWindow->StatusLabel.Caption, "Choose a drive first.");
    EXPECT_FALSE(fs::exists(ScratchFolder()));
}

} // namespace
