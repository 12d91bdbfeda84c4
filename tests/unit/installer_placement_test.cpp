// The extraction hand-off and the placement, from the instructions window's OK to the
// finish window. The staged archive here is the tests' stand-in program, which copies
// prepared files into the scratch folder and writes the marker last, as the suite archive
// program does.
#include "tests/unit/InstallerFixture.h"
#include "tests/unit/StandIn.h"

namespace installer_test {
namespace {

const char *GroupFolder(size_t line) {
    return line < 5 ? "" : line < 25 ? "Frontend/" : line < 36 ? "Pegwyn/" : "Viewer/";
}

constexpr const char *kNoRunnersLinks =
    "the test runner named no drive with links made for the tests (KV_DRIVE_LINKS)";

class Placement : public InstallerTest {
  protected:
    Placement() {
        for (const std::string &name : SuiteNames())
            if (name != "viewer.exe") WriteText(Payload() / name, "content of " + name);
        WriteText(scratch.Path() / "marker", "the viewer");
        UseArchiveSteps(Extraction());
    }
    ~Placement() override { GiveStandInSteps({}); }

    fs::path Payload() const { return scratch.Path() / "payload"; }
    fs::path InstallDir() const { return DriveC() / "Kestrova"; }
    fs::path Scratch() const { return DriveC() / "KV temp_archive"; }
    // The install folder goes, left first: an installation ends in it, and a folder that is
    // current cannot go on every system.
    void ClearInstallDir() const {
        fs::current_path(scratch.Path());
        fs::remove_all(InstallDir());
    }

    // The distribution's archive program, staged by the OK of the destination window: the
    // stand-in, which takes these steps in the drive's root, where the installer starts it.
    void UseArchiveSteps(const TStandInSteps &steps) {
        PlaceStandIn(Dist() / "KVshar.exe");
        GiveStandInSteps(steps);
    }
    // The prepared files into the scratch folder, then the marker.
    TStandInSteps Extraction() const {
        return {{"copy", Payload().string(), "KV temp_archive"},
                {"copy", (scratch.Path() / "marker").string(), "KV temp_archive/viewer.exe"}};
    }
    // Why no symbolic link can be made here; empty where one can.
    std::string WhyNoLinks() const {
        std::error_code error;
        fs::create_directory_symlink(scratch.Path(), scratch.Path() / "link", error);
        fs::remove(scratch.Path() / "link");
        return error ? "no symbolic link can be made here: " + error.message() : "";
    }

    // A drive whose scratch folder is a link to the folder `outside`. A program under Wine cannot
    // make a link, so there it is the test runner's drive KV_DRIVE_LINKS, where "KV temp_archive"
    // leads to "scratch target"; what the installation leaves there goes at the end.
    struct TDriveWithLinkedScratch {
        explicit TDriveWithLinkedScratch(const Placement &test) {
            if (!kDrivesAreTheSystems) {
                letter = 'c';
                root = test.DriveFolder('c');
                outside = test.scratch.Path() / "outside";
                fs::create_directories(outside);
                fs::create_directory_symlink(outside, root / "KV temp_archive");
                return;
            }
            letter = RunnersDrive("KV_DRIVE_LINKS");
            root = std::string(1, letter) + ":\\";
            outside = root / "scratch target";
            if (letter) EmptyDrive(outside);
        }
        ~TDriveWithLinkedScratch() {
            std::error_code ignored;
            if (!kDrivesAreTheSystems || !letter) return;
            fs::remove_all(root / "Kestrova", ignored);
            fs::remove(root / "KVtemp_1.exe", ignored);
            EmptyDrive(outside);
        }
        char letter = 0;
        fs::path root, outside;
    };

    // Up to the instructions window, then its OK, which returns once all is done.
    void Install() {
        StartInstaller();
        Choose('c', "Kestrova");
        PressOK();
        ASSERT_TRUE(shmess->Visible()) << "staging did not reach the instructions";
        shmess->Button1.Click();
    }

    std::string Placed(const std::string &relative) const {
        const std::vector<uint8_t> bytes = ReadBytes(InstallDir() / relative);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(Placement, AWholeInstallationPlacesEveryFileAndCleansUp) {
    Install();
    ASSERT_TRUE(DefaultErrorBoxes().empty()) << DefaultErrorBoxes()[0].Text;
    const std::vector<std::string> names = SuiteNames();
    for (size_t line = 0; line < names.size(); ++line) {
        const std::string expected =
            names[line] == "viewer.exe" ? "the viewer" : "content of " + names[line];
        EXPECT_EQ(Placed(GroupFolder(line) + names[line]), expected) << names[line];
    }
    EXPECT_FALSE(fs::exists(Scratch()));
    EXPECT_FALSE(fs::exists(DriveC() / "KVtemp_1.exe"));
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"Installation Complete!"});
    EXPECT_EQ(HostCurrentFolder(), InstallDir());
    EXPECT_EQ(InstallFolder, OnDrive('c', "Kestrova\\"));
    EXPECT_EQ(ExtractDone, 1);
    EXPECT_EQ(FileIndex, 40);
    EXPECT_EQ(Form4->ProgressBar1.Position, 90);
    EXPECT_EQ(Form4->Label2.Caption, "Cleaning up");
}

TEST_F(Placement, EveryLineEndGivesTheSameEntries) {
    for (const char *end : {"\r", "\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "lone CR" : "lone LF");
        ClearInstallDir();
        WriteManifest(Joined(SuiteNames(), end));
        Install();
        ASSERT_TRUE(DefaultErrorBoxes().empty());
        EXPECT_EQ(Placed("Pegwyn/file30.dat"), "content of file30.dat");
        EXPECT_EQ(Placed("Viewer/vw3.txt"), "content of vw3.txt");
    }
}

TEST_F(Placement, LinesAfterTheFortiethAreNeitherPlacedNorDeleted) {
    WriteText(Payload() / "extra.txt", "not listed");
    WriteManifest(Joined(SuiteNames(), "\r\n") + "extra.txt\r\n");
    Install();
    ASSERT_TRUE(DefaultErrorBoxes().empty());
    EXPECT_FALSE(fs::exists(InstallDir() / "extra.txt"));
    EXPECT_EQ(Listing(Scratch()), std::vector<std::string>{"extra.txt"}) << "the folder stays";
    EXPECT_TRUE(shend->Visible());
}

TEST_F(Placement, AnExistingDestinationIsOverwritten) {
    StartInstaller();
    Choose('c', "Kestrova");
    PressOK();
    WriteText(InstallDir() / "Frontend/file9.dat", "an older file, longer than the new one");
    shmess->Button1.Click();
    EXPECT_EQ(Placed("Frontend/file9.dat"), "content of file9.dat");
}

// The target system takes every letter case of the marker's name for the one file, so a stale
// marker in any case must go before the archive program starts.
TEST_F(Placement, AStaleMarkerInAnyLetterCaseDoesNotEndTheWait) {
    fs::create_directories(Scratch());
    for (const char *stale : {"viewer.exe", "VIEWER.EXE", "Viewer.Exe"})
        WriteText(Scratch() / stale, "left by an earlier run");
    TStandInSteps slowly = Extraction();
    slowly.insert(slowly.begin(), {"sleep", "500"});
    UseArchiveSteps(slowly);
    Install();
    ASSERT_TRUE(DefaultErrorBoxes().empty()) << DefaultErrorBoxes()[0].Text;
    EXPECT_EQ(Placed("Viewer/viewer.exe"), "the viewer");
    EXPECT_EQ(Placed("file0.dat"), "content of file0.dat");
    EXPECT_FALSE(fs::exists(Scratch())) << "no stale marker is left behind";
}

TEST_F(Placement, TheArchiveProgramDoesNotOutliveTheInstallation) {
    const fs::path report = scratch.Path() / "archive report";
    TStandInSteps staying = Extraction();
    staying.insert(staying.begin(), {"report", report.string()});
    staying.push_back({"sleep", "60000"});
    UseArchiveSteps(staying);
    Install();
    ASSERT_TRUE(shend->Visible());
    const TStandInReport archive = AwaitStandInReport(report);
    ASSERT_TRUE(archive.Made);
    EXPECT_TRUE(ProgramEndsWithin(archive.Id, 0));
    KillProgram(archive.Id);
}

const char *const NotExtracted = "The files were not extracted";

TEST_F(Placement, AFolderNamedLikeTheMarkerDoesNotEndTheWait) {
    fs::create_directories(Scratch() / "viewer.exe");
    UseArchiveSteps({{"exit", "0"}});
    Install();
    EXPECT_EQ(Form2->Label1.Caption, NotExtracted);
}

// The error box does not grow with its text, so the message must fit beside the label's left
// edge; the headless measure is wider than the screen's, so fitting here fits there.
TEST_F(Placement, AnArchiveThatEndsWithoutTheMarkerLeadsBackToTheInstructions) {
    UseArchiveSteps({{"copy", (Payload() / "file1.dat").string(), "KV temp_archive"}});
    Install();
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->Label1.Caption, NotExtracted);
    EXPECT_EQ(Application.ActiveForm(), Form2) << "the message is in front";
    const TSize text =
        Application.Display().TextExtent(Form2->Label1.EffectiveFont(), Form2->Label1.Caption);
    EXPECT_LE(Form2->Label1.Left + text.Width, Form2->ClientWidth) << "the message fits the box";
    EXPECT_TRUE(shmess->Visible());
    EXPECT_TRUE(Form4->Visible());
    EXPECT_EQ(ExtractDone, 0);
    EXPECT_EQ(Listing(InstallDir() / "Pegwyn"), std::vector<std::string>{}) << "nothing placed";
    EXPECT_EQ(HostCurrentFolder(), DriveC());
    EXPECT_TRUE(DefaultErrorBoxes().empty());
}

// Whatever lies behind a link in the scratch folder's place stays untouched: the archive
// program is not even started, as nothing could be extracted into that folder.
TEST_F(Placement, ALinkAtTheScratchFolderStartsNoExtraction) {
    const TDriveWithLinkedScratch drive(*this);
    if (!drive.letter) GTEST_SKIP() << kNoRunnersLinks;
    const fs::path ran = scratch.Path() / "archive ran";
    UseArchiveSteps({{"touch", ran.string()}, {"copy", Payload().string(), "KV temp_archive"}});
    StartInstaller();
    shstart->DriveComboBox1.SetDrive(drive.letter);
    shstart->Edit1.Text = "Kestrova";
    PressOK();
    ASSERT_TRUE(shmess->Visible()) << "staging did not reach the instructions";
    shmess->Button1.Click();
    EXPECT_EQ(Form2->Label1.Caption, NotExtracted);
    EXPECT_FALSE(fs::exists(ran));
    EXPECT_EQ(Listing(drive.outside), std::vector<std::string>{});
    EXPECT_EQ(HostCurrentFolder(), drive.root);
}

// A folder that the placement makes current, swapped for a link once the files are extracted:
// the placement stops with the open error before it reads, copies or deletes anything
// relative to whatever folder was current instead.
TEST_F(Placement, AFolderThePlacementCannotEnterEndsItBeforeAnyCopy) {
    struct Swap {
        const char *what;
        std::string folder; // moved aside and replaced by a link, before the marker comes
        std::string message;
    };
    const Swap swaps[] = {
        {"the scratch folder", "KV temp_archive",
         "Cannot open file " + OnDrive('c', "KV temp_archive") + "."},
        {"the distribution folder", "dist", "Cannot open file ShInst.DAT."},
    };
    if (const std::string why = WhyNoLinks(); !why.empty()) GTEST_SKIP() << why;
    // A manifest in the scratch folder, which only a placement that stays there would read.
    WriteText(Payload() / "ShInst.DAT", Joined(SuiteNames(), "\r\n"));
    for (const Swap &swap : swaps) {
        SCOPED_TRACE(swap.what);
        ClearInstallDir();
        fs::remove_all(DriveC() / "aside");
        fs::create_directories(scratch.Path() / "outside");
        WriteText(scratch.Path() / "outside/ShInst.DAT", "not the manifest");
        // The installer waits in the scratch folder, so the marker put into the folder moved
        // aside still ends its wait.
        UseArchiveSteps(
            {{"copy", Payload().string(), "KV temp_archive"},
             {"move", swap.folder, "aside"},
             {"link", (scratch.Path() / "outside").string(), swap.folder},
             {"copy", (scratch.Path() / "marker").string(),
              swap.folder == "dist" ? "KV temp_archive/viewer.exe" : "aside/viewer.exe"}});
        Install();
        fs::remove(DriveC() / swap.folder);
        fs::rename(DriveC() / "aside", DriveC() / swap.folder);
        ASSERT_EQ(DefaultErrorBoxes().size(), 1u);
        EXPECT_EQ(DefaultErrorBoxes().back().Text, swap.message);
        display.Moments.clear();
        EXPECT_EQ(Listing(InstallDir()),
                  (std::vector<std::string>{"Frontend/", "Pegwyn/", "Viewer/"}));
        EXPECT_EQ(Listing(scratch.Path() / "outside"), std::vector<std::string>{"ShInst.DAT"});
        EXPECT_TRUE(Application.Terminated()) << "the installer ends after a failed placement";
    }
}

// A damaged archive fails every time, so the instructions then offer a way out: a Cancel of
// the OK's size beside it, which ends the installer.
TEST_F(Placement, AfterAFailedExtractionTheInstructionsOfferCancel) {
    UseArchiveSteps({{"exit", "1"}});
    StartInstaller();
    Choose('c', "Kestrova");
    PressOK();
    EXPECT_FALSE(shmess->Button2.Visible()) << "not before a failure";
    shmess->Button1.Click();
    ASSERT_EQ(Form2->Label1.Caption, NotExtracted);
    const TControl &ok = shmess->Button1, &cancel = shmess->Button2;
    EXPECT_TRUE(cancel.Visible());
    EXPECT_EQ(shmess->Button2.Caption, "Cancel");
    EXPECT_EQ((std::vector<int>{ok.Left, ok.Top, ok.Width, ok.Height}),
              (std::vector<int>{52, 108, 113, 25}));
    EXPECT_EQ((std::vector<int>{cancel.Left, cancel.Top, cancel.Width, cancel.Height}),
              (std::vector<int>{182, 108, 113, 25}));
    EXPECT_EQ(cancel.TabOrder, ok.TabOrder + 1);
    shmess->Button2.Click();
    EXPECT_TRUE(Application.Terminated());
}

TEST_F(Placement, AnErrorBoxLeftOpenComesToTheFrontWithTheNewMessage) {
    UseArchiveSteps({{"exit", "0"}});
    StartInstaller();
    Choose('c', "Kestrova");
    ShowError("Specified directory already exists");
    PressOK();
    ASSERT_TRUE(shmess->Visible());
    shmess->Button1.Click();
    EXPECT_EQ(Form2->Label1.Caption, NotExtracted);
    EXPECT_EQ(Application.ActiveForm(), Form2) << "not left behind the windows shown again";
    EXPECT_EQ(ShownWindows(),
              (std::vector<std::string>{"Error...", "Installing...", "Progress..."}));
}

struct RefusedManifest {
    const char *what;
    int line; // 0-based line replaced, or -1 to cut the manifest short
    std::string name;
    const char *message;
};

std::vector<std::string> ManifestWith(const RefusedManifest &refused) {
    std::vector<std::string> names = SuiteNames();
    if (refused.line < 0)
        names.pop_back();
    else
        names[size_t(refused.line)] = refused.name;
    return names;
}

// Lines that would reach outside their folders, that the target system cannot keep as names,
// or that would place one file twice and leave another behind. Each is refused by the OK of
// the destination window, before anything is made on the drive.
const RefusedManifest RefusedManifests[] = {
    {"a parent folder", 12, "..\\..\\victim.txt",
     "Line 13 of ShInst.DAT is not a plain file name: ..\\..\\victim.txt."},
    {"a drive", 0, "c:\\victim.txt",
     "Line 1 of ShInst.DAT is not a plain file name: c:\\victim.txt."},
    {"a slash", 39, "sub/vw3.txt", "Line 40 of ShInst.DAT is not a plain file name: sub/vw3.txt."},
    {"a dot", 20, ".", "Line 21 of ShInst.DAT is not a plain file name: .."},
    {"a character the target system refuses", 37, "vw?.txt",
     "Line 38 of ShInst.DAT is not a plain file name: vw?.txt."},
    {"a control character", 6, "file\t6.dat",
     "Line 7 of ShInst.DAT is not a plain file name: file\t6.dat."},
    {"a device", 1, "CON", "Line 2 of ShInst.DAT is not a plain file name: CON."},
    {"a device with an extension", 30, "nul.txt",
     "Line 31 of ShInst.DAT is not a plain file name: nul.txt."},
    {"a trailing space, which the system drops", 8, "file8.dat ",
     "Line 9 of ShInst.DAT is not a plain file name: file8.dat ."},
    {"a trailing dot, which the system drops", 9, "file9.",
     "Line 10 of ShInst.DAT is not a plain file name: file9.."},
    {"a line longer than any file name", 3, std::string(256, 'x'),
     "Line 4 of ShInst.DAT is longer than 255 characters."},
    {"a name too long for its path in the scratch folder", 4, std::string(250, 'y'),
     "Line 5 of ShInst.DAT makes a path longer than 259 characters."},
    {"too few lines", -1, "", "ShInst.DAT has 39 lines, fewer than the 40 the installation needs."},
    {"a repeated line", 26, "file3.dat",
     "Line 27 of ShInst.DAT names the file of line 4 again: file3.dat."},
    {"a line repeated in other letters", 38, "FILE30.DAT",
     "Line 39 of ShInst.DAT names the file of line 31 again: FILE30.DAT."},
};

TEST_F(Placement, AManifestThatCannotBePlacedWhollyIsRefusedBeforeAnythingIsMade) {
    for (const RefusedManifest &refused : RefusedManifests) {
        SCOPED_TRACE(refused.what);
        WriteManifest(Joined(ManifestWith(refused), "\r\n"));
        const size_t before = DefaultErrorBoxes().size();
        StartInstaller();
        Choose('c', "Kestrova");
        PressOK();
        ASSERT_EQ(DefaultErrorBoxes().size(), before + 1);
        EXPECT_EQ(DefaultErrorBoxes().back().Text, refused.message);
        EXPECT_EQ(DefaultErrorBoxes().back().Caption, "Kestrova Installer");
        EXPECT_EQ(ShownWindows(), std::vector<std::string>{"Kestrova Installation"})
            << "back to the destination window";
        EXPECT_EQ(Listing(DriveC()), std::vector<std::string>{"dist/"}) << "nothing made";
        EXPECT_FALSE(Application.Terminated());
    }
}

// The manifest is read again for the placement: one changed since staging is judged as it is
// then, and refused before any copy.
TEST_F(Placement, AManifestChangedSinceStagingIsRefusedBeforeAnyCopy) {
    StartInstaller();
    Choose('c', "Kestrova");
    PressOK();
    ASSERT_TRUE(shmess->Visible()) << "staging did not reach the instructions";
    WriteManifest(Joined(ManifestWith(RefusedManifests[6]), "\r\n"));
    shmess->Button1.Click();
    ASSERT_EQ(DefaultErrorBoxes().size(), 1u);
    EXPECT_EQ(DefaultErrorBoxes()[0].Text, "Line 2 of ShInst.DAT is not a plain file name: CON.");
    EXPECT_EQ(Listing(InstallDir()), (std::vector<std::string>{"Frontend/", "Pegwyn/", "Viewer/"}));
    EXPECT_EQ(Listing(Scratch()).size(), 40u) << "nothing deleted";
    EXPECT_TRUE(Application.Terminated()) << "the installer ends after a failed placement";
}

// Only the lines that the placement uses are read: a manifest that goes on and on after them
// costs the installation no more than a small one.
TEST_F(Placement, AHugeManifestIsReadNoFurtherThanThePlacementUses) {
    if (BytesReadSoFar() < 0) GTEST_SKIP() << "this system keeps no count of the bytes read";
    const size_t tail = 32 << 20;
    WriteManifest(Joined(SuiteNames(), "\r\n") + std::string(tail, 'x'));
    const int64_t before = BytesReadSoFar();
    Install();
    const int64_t read = BytesReadSoFar() - before;
    ASSERT_TRUE(DefaultErrorBoxes().empty()) << DefaultErrorBoxes()[0].Text;
    EXPECT_TRUE(shend->Visible());
    // The archive program, megabytes of its own under the sanitizers, is read at most twice: to
    // copy it to the drive, and into memory to start it where the drive lets nothing run.
    const auto program = static_cast<int64_t>(fs::file_size(Dist() / "KVshar.exe"));
    EXPECT_LT(read - 2 * program, int64_t(tail / 4)) << "bytes read by the whole installation";
}

TEST_F(Placement, ABlankLineStopsThePlacementWithTheOpenError) {
    std::vector<std::string> names = SuiteNames();
    names[7] = "";
    WriteManifest(Joined(names, "\r\n"));
    Install();
    ASSERT_EQ(DefaultErrorBoxes().size(), 1u);
    const TErrorBoxMoment &moment = DefaultErrorBoxes()[0];
    EXPECT_EQ(moment.Text, "Cannot open file .");
    EXPECT_EQ(moment.Shown, std::vector<std::string>{"Progress..."});
    EXPECT_EQ(moment.Progress, 60);
    EXPECT_EQ(moment.Status, "Moving files.");
    EXPECT_EQ(Placed("Frontend/file6.dat"), "content of file6.dat");
    EXPECT_FALSE(fs::exists(InstallDir() / "Frontend/file8.dat"));
    EXPECT_TRUE(fs::exists(DriveC() / "KVtemp_1.exe"));
    EXPECT_EQ(FileIndex, 7);
}

TEST_F(Placement, AMissingGroupFolderCannotBeCreatedInto) {
    StartInstaller();
    Choose('c', "Kestrova");
    PressOK();
    fs::remove(InstallDir() / "Pegwyn");
    shmess->Button1.Click();
    ASSERT_EQ(DefaultErrorBoxes().size(), 1u);
    EXPECT_EQ(DefaultErrorBoxes()[0].Text,
              "Cannot create file " + OnDrive('c', "Kestrova\\Pegwyn\\file25.dat") + ".");
    EXPECT_EQ(DefaultErrorBoxes()[0].Progress, 70);
    EXPECT_EQ(Placed("Frontend/file24.dat"), "content of file24.dat");
    EXPECT_EQ(Listing(Scratch()).size(), 40u) << "every extracted file stays in the scratch folder";
}

} // namespace
} // namespace installer_test
