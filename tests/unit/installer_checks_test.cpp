#include "platform/os/FreeSpaceForTests.h"
#include "tests/unit/InstallerFixture.h"

namespace installer_test {
namespace {

using DestinationChecks = InstallerTest;

const std::vector<std::string> DestinationAndErrorBox = {"Kestrova Installation", "Error..."};

// The free space is measured in whole KiB: one byte short of 24000 KiB is not enough, exactly
// 24000 KiB is.
TEST_F(DestinationChecks, FreeSpaceIsMeasuredInKiBAgainst24000) {
    struct Case {
        int64_t bytes;
        bool enough;
    };
    const int64_t threshold = int64_t{24000} * 1024;
    for (const Case &c :
         {Case{threshold - 1, false}, Case{threshold, true}, Case{threshold + 1023, true}}) {
        SCOPED_TRACE(c.bytes);
        const os::FreeSpaceForTests free([&c](const std::string &) { return c.bytes; });
        EmptyDrive(DriveFolder('d'));
        fs::create_directories(DriveFolder('d'));
        UseDrives("c=" + DriveC().string() + ";d=" + DriveFolder('d').string());
        StartInstaller();
        Choose('d', "Kestrova (Shareware)");
        PressOK();
        EXPECT_EQ(PassedChecks, c.enough ? 2 : 1);
        EXPECT_EQ(Form2->Visible(), !c.enough);
        if (!c.enough) {
            EXPECT_EQ(Form2->Label1.Caption, "Insufficient space on selected drive");
            EXPECT_EQ(ShownWindows(), DestinationAndErrorBox);
            EXPECT_TRUE(Listing(DriveFolder('d')).empty()) << "no staging";
        } else {
            EXPECT_EQ(ReadBytes(DriveFolder('d') / "KVtemp_1.exe"), Archive);
        }
    }
}

TEST_F(DestinationChecks, ADriveWithoutReadableSpaceCountsAsFull) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    UseDrives("c=" + DriveC().string() + ";e=" + (scratch.Path() / "no medium").string());
    struct Case {
        const char *what;
        std::function<void()> choose;
    };
    const Case cases[] = {
        {"a drive whose folder is missing", [] { shstart->DriveComboBox1.SetDrive('e'); }},
        {"no drive selected", [] { shstart->DriveComboBox1.SetItemIndex(-1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StartInstaller();
        c.choose();
        PressOK();
        EXPECT_EQ(PassedChecks, 1);
        EXPECT_EQ(Form2->Label1.Caption, "Insufficient space on selected drive");
        EXPECT_EQ(ShownWindows(), DestinationAndErrorBox);
        EXPECT_EQ(Listing(DriveC()), std::vector<std::string>{"dist/"}) << "no staging";
    }
}

TEST_F(DestinationChecks, AnExistingFolderIsRefusedButAFileOfThatNameIsNot) {
    fs::create_directories(DriveC() / "Taken");
    WriteText(DriveC() / "Plain file", "x");
    StartInstaller();
    Choose('c', "taken");
    PressOK();
    EXPECT_EQ(PassedChecks, 1) << "found ignoring case, as on the target system";
    EXPECT_EQ(Form2->Label1.Caption, "Specified directory already exists");
    EXPECT_EQ(ShownWindows(), DestinationAndErrorBox);
    EXPECT_EQ(HostCurrentFolder(), DriveC()) << "the drive root is made current first";

    Form2->Button1.Click();
    Choose('c', "Plain file");
    PressOK();
    EXPECT_EQ(PassedChecks, 2) << "only a folder counts";
    EXPECT_EQ(Form2->Label1.Caption, "Drive is read-only") << "its creation then fails";
}

TEST_F(DestinationChecks, BothChecksFailingLeaveOneBoxWithTheLaterText) {
    TMount &drive = MountDriveD("size=8m");
    if (!drive.Mounted()) GTEST_SKIP() << drive.Why();
    fs::create_directories(DriveFolder('d') / "Kestrova (Shareware)");
    StartInstaller();
    Choose('d', "Kestrova (Shareware)");
    PressOK();
    EXPECT_EQ(PassedChecks, 0);
    EXPECT_EQ(Form2->Label1.Caption, "Specified directory already exists");
    EXPECT_EQ(ShownWindows(), DestinationAndErrorBox);
    EXPECT_TRUE(DefaultErrorBoxes().empty());
}

TEST_F(DestinationChecks, EachClickCountsItsChecksAfresh) {
    fs::create_directories(DriveC() / "Taken");
    StartInstaller();
    struct Click {
        std::function<void()> choose;
        int32_t passed;
        const char *text;
    };
    const Click clicks[] = {
        {[this] { Choose('c', "Taken"); }, 1, "Specified directory already exists"},
        // with no drive there is no folder to find, wherever the installer happens to be
        {[] { shstart->DriveComboBox1.SetItemIndex(-1); }, 1,
         "Insufficient space on selected drive"},
        {[this] { Choose('c', "Taken"); }, 1, "Specified directory already exists"},
    };
    for (const Click &click : clicks) {
        click.choose();
        PressOK();
        EXPECT_EQ(PassedChecks, click.passed);
        EXPECT_EQ(Form2->Label1.Caption, click.text);
        EXPECT_EQ(ShownWindows(), DestinationAndErrorBox) << "the window stays open";
    }
    EXPECT_EQ(Listing(DriveC()), (std::vector<std::string>{"Taken/", "dist/"}));
}

} // namespace
} // namespace installer_test
