#include "tests/unit/InstallerFixture.h"

namespace installer_test {
namespace {

using Staging = InstallerTest;

const std::vector<std::string> DestinationAndErrorBox = {"Kestrova Installation", "Error..."};
const std::vector<std::string> InnerFolders = {"Frontend/", "Pegwyn/", "Viewer/"};

void ExpectEmptyInnerFolders(const fs::path &installFolder) {
    ASSERT_TRUE(fs::is_directory(installFolder)) << installFolder;
    EXPECT_EQ(Listing(installFolder), InnerFolders);
    for (const char *inner : {"Frontend", "Pegwyn", "Viewer"})
        EXPECT_TRUE(fs::is_empty(installFolder / inner)) << inner;
}

TEST_F(Staging, SuccessStagesTheArchiveAndShowsTheInstructions) {
    StartInstaller();
    PressOK();
    EXPECT_EQ(PassedChecks, 2);
    EXPECT_EQ(ShownWindows(), (std::vector<std::string>{"Installing...", "Progress..."}));
    EXPECT_EQ(Application.ActiveForm(), shmess);
    EXPECT_EQ(Form4->Label2.Caption, "Copying Archive.");
    EXPECT_EQ(Form4->ProgressBar1.Position, 25);
    EXPECT_EQ(HostCurrentFolder(), DriveC()) << "the drive root";
    EXPECT_EQ(ManifestFolder, OnDrive('c', "dist"));
    EXPECT_EQ(Listing(DriveC()),
              (std::vector<std::string>{"KVtemp_1.exe", "Kestrova (Shareware)/", "dist/"}));
    ExpectEmptyInnerFolders(DriveC() / "Kestrova (Shareware)");
    EXPECT_EQ(ReadBytes(DriveC() / "KVtemp_1.exe"), Archive) << "byte for byte";
    EXPECT_EQ(ReadBytes(Dist() / "KVshar.exe"), Archive) << "the source is left alone";
    EXPECT_TRUE(DefaultErrorBoxes().empty());
}

TEST_F(Staging, AnEmptyArchiveIsStagedAsAnEmptyFileOverAnOlderOne) {
    WriteText(Dist() / "KVshar.exe", "");
    WriteText(DriveC() / "KVtemp_1.exe", "left from an earlier run");
    StartInstaller();
    PressOK();
    EXPECT_EQ(fs::file_size(DriveC() / "KVtemp_1.exe"), 0u);
    EXPECT_TRUE(shmess->Visible());
    EXPECT_TRUE(DefaultErrorBoxes().empty());
}

TEST_F(Staging, AnErrorBoxFromAnEarlierClickStaysOpenThroughStaging) {
    fs::create_directories(DriveC() / "Taken");
    StartInstaller();
    Choose('c', "Taken");
    PressOK();
    Choose('c', "New");
    PressOK();
    EXPECT_EQ(ShownWindows(),
              (std::vector<std::string>{"Error...", "Installing...", "Progress..."}));
    EXPECT_EQ(Form2->Label1.Caption, "Specified directory already exists");
}

TEST_F(Staging, AFolderThatCannotBeMadeIsReportedAsAReadOnlyDrive) {
    StartInstaller();
    Choose('c', "Missing\\Inner");
    PressOK();
    EXPECT_EQ(Form2->Label1.Caption, "Drive is read-only");
    EXPECT_EQ(ShownWindows(), DestinationAndErrorBox);
    EXPECT_EQ(Application.ActiveForm(), shstart);
    EXPECT_EQ(Form4->Label2.Caption, "Creating Directory Structure.");
    EXPECT_EQ(HostCurrentFolder(), DriveC());
    EXPECT_EQ(Listing(DriveC()), std::vector<std::string>{"dist/"}) << "nothing new";
}

TEST_F(Staging, AReadOnlyDriveGetsNothingWritten) {
    TMount &drive = MountDriveD("size=64m");
    if (!drive.Mounted()) GTEST_SKIP() << drive.Why();
    drive.MakeReadOnly();
    StartInstaller();
    Choose('d', "Kestrova (Shareware)");
    PressOK();
    EXPECT_EQ(PassedChecks, 2);
    EXPECT_EQ(Form2->Label1.Caption, "Drive is read-only");
    EXPECT_EQ(ShownWindows(), DestinationAndErrorBox);
    EXPECT_EQ(HostCurrentFolder(), DriveFolder('d'));
    EXPECT_TRUE(Listing(DriveFolder('d')).empty());
}

// With the archive not found, the install folder stays, so the same name is then refused.
TEST_F(Staging, WithoutTheArchiveTheDiskIsAskedForAndTheFoldersStay) {
    struct Case {
        const char *what;
        std::function<void(const fs::path &)> replace;
    };
    const Case cases[] = {
        {"archive missing", [](const fs::path &archive) { fs::remove(archive); }},
        {"a folder in its place",
         [](const fs::path &archive) {
             fs::remove(archive);
             fs::create_directory(archive);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.replace(Dist() / "KVshar.exe");
        fs::remove_all(DriveC() / "Kestrova (Shareware)");
        StartInstaller();
        PressOK();
        EXPECT_EQ(Form2->Label1.Caption, "Disk needs to be in drive");
        EXPECT_EQ(ShownWindows(), DestinationAndErrorBox);
        EXPECT_EQ(Form4->Label2.Caption, "Copying Archive.");
        EXPECT_EQ(Form4->ProgressBar1.Position, 10);
        EXPECT_EQ(HostCurrentFolder(), Dist()) << "the source folder";
        ExpectEmptyInnerFolders(DriveC() / "Kestrova (Shareware)");
        EXPECT_FALSE(fs::exists(DriveC() / "KVtemp_1.exe"));
        EXPECT_EQ(ManifestFolder, "");

        PressOK();
        EXPECT_EQ(PassedChecks, 1);
        EXPECT_EQ(Form2->Label1.Caption, "Specified directory already exists");
    }
}

TEST_F(Staging, ALaterAttemptFindsTheBarWhereTheEarlierOneLeftIt) {
    fs::remove(Dist() / "KVshar.exe");
    StartInstaller();
    PressOK();
    Choose('c', "Missing\\Inner");
    PressOK();
    EXPECT_EQ(Form2->Label1.Caption, "Drive is read-only");
    EXPECT_EQ(Form4->Label2.Caption, "Creating Directory Structure.");
    EXPECT_EQ(Form4->ProgressBar1.Position, 10) << "not reset by the second attempt";
}

// The default error box reports the copy's error while the progress window still shows where
// it stopped; once it is closed, the destination window comes back for another try.
TEST_F(Staging, AStagedNameHeldByAnotherProgramCannotBeCreated) {
    WriteText(DriveC() / "KVtemp_1.exe", "held");
    THeldFile held(DriveC() / "KVtemp_1.exe");
    StartInstaller();
    PressOK();
    ASSERT_EQ(DefaultErrorBoxes().size(), 1u);
    const TErrorBoxMoment &box = DefaultErrorBoxes()[0];
    EXPECT_EQ(box.Caption, "Kestrova Installer");
    EXPECT_EQ(box.Text, "Cannot create file " + OnDrive('c', "KVtemp_1.exe") + ".");
    EXPECT_EQ(box.Shown, std::vector<std::string>{"Progress..."});
    EXPECT_EQ(box.Status, "Copying Archive.");
    EXPECT_EQ(box.Progress, 10);
    EXPECT_EQ(box.CurrentFolder, OnDrive('c', "dist"));
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"Kestrova Installation"});
    EXPECT_EQ(Application.ActiveForm(), shstart);
    EXPECT_EQ(ManifestFolder, "") << "staging did not finish";
    ExpectEmptyInnerFolders(DriveC() / "Kestrova (Shareware)");

    held.Release(); // on Windows nobody reads a file while it is shared with nobody
    EXPECT_EQ(ReadBytes(DriveC() / "KVtemp_1.exe"), (std::vector<uint8_t>{'h', 'e', 'l', 'd'}));
    Choose('c', "Second try");
    PressOK();
    EXPECT_EQ(ShownWindows(), (std::vector<std::string>{"Installing...", "Progress..."}));
    EXPECT_EQ(ReadBytes(DriveC() / "KVtemp_1.exe"), Archive);
    ExpectEmptyInnerFolders(DriveC() / "Second try");
}

TEST_F(Staging, AnArchiveHeldByAnotherProgramCannotBeOpened) {
    THeldFile held(Dist() / "KVshar.exe");
    StartInstaller();
    PressOK();
    ASSERT_EQ(DefaultErrorBoxes().size(), 1u);
    EXPECT_EQ(DefaultErrorBoxes()[0].Text, "Cannot open file KVshar.exe.");
    EXPECT_FALSE(fs::exists(DriveC() / "KVtemp_1.exe")) << "the destination is not touched";
}

// Names that would leave the drive on the host stay on the selected drive, as on the
// target system, where both separators are the same and ".." stops at the root.
TEST_F(Staging, EveryFolderNameStaysOnTheSelectedDrive) {
    for (const char *name : {"/escape", "..\\..\\escape", "a/../../escape", "\\escape"}) {
        SCOPED_TRACE(name);
        fs::remove_all(DriveC() / "escape");
        StartInstaller();
        Choose('c', name);
        PressOK();
        ExpectEmptyInnerFolders(DriveC() / "escape");
        EXPECT_FALSE(fs::exists(scratch.Path() / "escape"));
        EXPECT_FALSE(fs::exists("/escape"));
    }
}

// Folder names that the target system cannot keep: another drive, a character its names
// cannot hold, a device name, a trailing space or dot that it would drop, a path too long for
// the deepest file of the installation (the folder and "Frontend" within 247 characters, the
// files within 259), and the installation's own names at the root.
const std::vector<std::string> TargetSystemRefuses = {"c:\\evil",
                                                      "c:evil",
                                                      "d:\\evil",
                                                      "sub:name",
                                                      "a*b",
                                                      "what?",
                                                      "say \"hi\"",
                                                      "<evil>",
                                                      "a|b",
                                                      "tab\tname",
                                                      "NUL",
                                                      "con",
                                                      "com1",
                                                      "aux.txt",
                                                      "sub\\Lpt3 .log",
                                                      "My Suite ",
                                                      "My Suite.",
                                                      "KV temp_archive",
                                                      "kv TEMP_ARCHIVE\\sub",
                                                      "KVtemp_1.exe",
                                                      std::string(236, 'a'),
                                                      std::string(250, 'a')};

// Such a name is refused as the target system refuses it when the folder is made, but before
// anything is made on any drive.
TEST_F(Staging, ANameTheTargetSystemCannotHoldIsRefusedOnEveryDrive) {
    fs::create_directories(DriveFolder('d'));
    UseDrives("c=" + DriveC().string() + ";d=" + DriveFolder('d').string());
    for (const std::string &name : TargetSystemRefuses) {
        SCOPED_TRACE(name.substr(0, 20));
        StartInstaller();
        Choose('d', name);
        PressOK();
        EXPECT_EQ(PassedChecks, 2) << "no folder of that name exists";
        EXPECT_EQ(Form2->Label1.Caption, "Drive is read-only");
        EXPECT_EQ(ShownWindows(), DestinationAndErrorBox);
        EXPECT_EQ(Listing(DriveC()), std::vector<std::string>{"dist/"}) << "nothing on c";
        EXPECT_TRUE(Listing(DriveFolder('d')).empty()) << "nothing on d";
    }
}

// The longest name whose folders and files all fit the target system's limits is made.
TEST_F(Staging, TheLongestFolderNameThatFitsIsMade) {
    const std::string longest(235, 'a');
    StartInstaller();
    Choose('c', longest);
    PressOK();
    EXPECT_TRUE(DefaultErrorBoxes().empty());
    EXPECT_EQ(ShownWindows(), (std::vector<std::string>{"Installing...", "Progress..."}));
    ExpectEmptyInnerFolders(DriveC() / longest);
}

} // namespace
} // namespace installer_test
