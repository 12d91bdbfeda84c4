#include "tests/unit/InstallerFixture.h"

namespace installer_test {
namespace {

using DriveBox = InstallerTest;

TEST_F(DriveBox, ListsTheDriveTableByLetterWithEachFolder) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    UseDrives("z=/;C=" + DriveC().string() + ";d=" + Dist().string());
    TDriveComboBox box(nullptr);
    ASSERT_EQ(box.Items().size(), 3u);
    const char letters[] = {'c', 'd', 'z'};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(box.Items()[i].letter, letters[i]);
    EXPECT_EQ(TDriveComboBox::ItemText(box.Items()[0]), "c: " + DriveC().string());
    EXPECT_EQ(TDriveComboBox::ItemText(box.Items()[2]), "z: /");
}

TEST(DriveBoxEntry, ShowsTheLetterAndTheFolderOnlyWhereTheFolderIsNotTheDrivesOwnRoot) {
    const std::pair<os::Drive, const char *> cases[] = {
        {{'c', "/home/ann"}, "c: /home/ann"},
        {{'z', "/"}, "z: /"},
        {{'c', "c:\\"}, "c:"},
        {{'d', "D:\\"}, "d:"},
        {{'d', "c:\\"}, "d: c:\\"}, // another drive's root is a folder worth naming
        {{'e', "e:\\games"}, "e: e:\\games"},
    };
    for (const auto &[drive, text] : cases)
        EXPECT_EQ(TDriveComboBox::ItemText(drive), text) << drive.folder;
}

// The drive of a folder is the one whose folder holds it most closely.
TEST_F(DriveBox, SelectsTheDriveOfTheCurrentFolderOrNone) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    struct Case {
        const char *what;
        fs::path current;
        std::optional<char> drive;
        int index;
    };
    UseDrives("c=" + DriveC().string() + ";e=" + Dist().string());
    const Case cases[] = {
        {"the drive's own folder", DriveC(), 'c', 0},
        {"a nested drive's folder", Dist(), 'e', 1},
        {"under no drive", scratch.Path(), std::nullopt, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::current_path(c.current);
        TDriveComboBox box(nullptr);
        EXPECT_EQ(box.Drive(), c.drive);
        EXPECT_EQ(box.ItemIndex(), c.index);
    }
}

TEST_F(DriveBox, KeepsTheSelectedLetterInLowerCase) {
    if (kDrivesAreTheSystems) GTEST_SKIP() << kNoDriveTable;
    UseDrives("c=" + DriveC().string() + ";d=" + Dist().string());
    TDriveComboBox box(nullptr);
    box.SetDrive('D');
    EXPECT_EQ(box.Drive(), 'd');
    EXPECT_EQ(box.ItemIndex(), 1);
    box.SetDrive('q');
    EXPECT_EQ(box.Drive(), std::nullopt) << "a letter not listed selects none";
    box.SetItemIndex(0);
    EXPECT_EQ(box.Drive(), 'c');
    box.SetItemIndex(2);
    EXPECT_EQ(box.ItemIndex(), -1) << "an index outside the list selects none";
}

TEST_F(DriveBox, TheDestinationWindowStartsOnTheInstallersDrive) {
    StartInstaller();
    EXPECT_EQ(shstart->DriveComboBox1.Drive(), Letter('c'));
    EXPECT_EQ(ChosenDestination().DriveRoot(), OnDrive('c', ""));
    shstart->DriveComboBox1.SetItemIndex(-1);
    EXPECT_EQ(ChosenDestination().DriveLetter(), "");
    EXPECT_EQ(ChosenDestination().DriveRoot(), "");
}

} // namespace
} // namespace installer_test
