// The suite archive program's window: Extract writes the suite's files into the chosen
// drive's scratch folder and ends the program; a failure is told in the window, which stays.
#include "platform/forms/Application.h"
#include "suite/archive/Pack.h"
#include "suite/kvshar/ArchiveWindow.h"
#include "tests/unit/TestSupport.h"
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

class ArchiveWindowTest : public ::testing::Test {
  protected:
    ArchiveWindowTest() {
        ResetApplication();
        fs::create_directories(scratch.Path() / "d");
        setenv("KESTROVA_DRIVES", ("d=" + (scratch.Path() / "d").string()).c_str(), 1);
        WriteText(scratch.Path() / "files/readme.txt", "read me");
        WriteText(scratch.Path() / "files/viewer.exe", "the viewer");
        WriteText(scratch.Path() / "stub", "stub");
        suite::PackArchive((scratch.Path() / "stub").string(), Program(),
                           (scratch.Path() / "files").string(), {"viewer.exe", "readme.txt"});
        fs::current_path(scratch.Path() / "d");
        CreateArchiveWindows();
        ArchiveWindow->ArchivePath = Program();
        ArchiveWindow->Show();
    }
    ~ArchiveWindowTest() override {
        unsetenv("KESTROVA_DRIVES");
        ResetApplication();
    }
    std::string Program() const { return (scratch.Path() / "KVshar.exe").string(); }
    fs::path ScratchFolder() const { return scratch.Path() / "d" / "KV temp_archive"; }

    TScratchFolder scratch;
};

TEST_F(ArchiveWindowTest, ExtractWritesTheFilesOnTheDriveOfTheCurrentFolder) {
    ASSERT_EQ(Application.Title, "Kestrova Archive");
    ASSERT_EQ(ArchiveWindow->DriveBox.Drive(), 'd');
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

// The installer looks for the files on the drive it started the program from; files written
// elsewhere would only be left there, so the user is told first and must ask again.
TEST_F(ArchiveWindowTest, AnotherDriveIsUsedOnlyWhenAskedForTwice) {
    const fs::path driveE = scratch.Path() / "e";
    fs::create_directories(driveE);
    setenv("KESTROVA_DRIVES",
           ("d=" + (scratch.Path() / "d").string() + ";e=" + driveE.string()).c_str(), 1);
    ResetApplication();
    CreateArchiveWindows();
    ArchiveWindow->ArchivePath = Program();
    ArchiveWindow->Show();

    ArchiveWindow->DriveBox.SetDrive('e');
    ArchiveWindow->ExtractButton.Click();
    EXPECT_EQ(ArchiveWindow->StatusLabel.Caption, "The installer looks for the files on drive d:.\n"
                                                  "Click Extract again to use drive e: instead.");
    EXPECT_FALSE(fs::exists(driveE / "KV temp_archive")) << "nothing written yet";
    EXPECT_FALSE(Application.Terminated());

    ArchiveWindow->ExtractButton.Click();
    EXPECT_TRUE(fs::exists(driveE / "KV temp_archive" / "viewer.exe"));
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
