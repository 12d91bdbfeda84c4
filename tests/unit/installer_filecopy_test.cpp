#include "tests/unit/InstallerFixture.h"

namespace installer_test {
namespace {

using FileCopy = InstallerTest;

std::string ErrorOf(const std::function<void()> &step) {
    try {
        step();
    } catch (const Exception &error) {
        return error.Message();
    }
    return "";
}

TEST_F(FileCopy, CopiesEveryByteAndEmptiesALongerDestinationFirst) {
    StartInstaller();
    for (size_t size : {size_t(0), size_t(1), size_t(65537), size_t(9 << 20) + 3}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> bytes = RandomBytes(size, unsigned(size));
        WriteBytes(Dist() / "source.bin", bytes);
        WriteBytes(Dist() / "copy.bin", RandomBytes(size + 100, 1));
        shstart->FileCopy("source.bin", OnDrive('c', "dist\\COPY.BIN"));
        EXPECT_EQ(ReadBytes(Dist() / "copy.bin"), bytes);
    }
}

TEST_F(FileCopy, NamesTheFileThatCannotBeOpenedOrCreatedAsPassed) {
    fs::create_directories(Dist() / "folder");
    WriteText(Dist() / "source.bin", "abc");
    StartInstaller();
    struct Case {
        const char *source;
        const char *dest;
        const char *error;
    };
    const Case cases[] = {
        {"missing.bin", "copy.bin", "Cannot open file missing.bin"},
        {"folder", "copy.bin", "Cannot open file folder"},
        {"", "copy.bin", "Cannot open file "},
        {"source.bin", "no such\\copy.bin", "Cannot create file no such\\copy.bin"},
        {"source.bin", "folder", "Cannot create file folder"},
        {"source.bin", "q:\\copy.bin", "Cannot create file q:\\copy.bin"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source + std::string(" -> ") + c.dest);
        EXPECT_EQ(ErrorOf([&] { shstart->FileCopy(c.source, c.dest); }), c.error);
        EXPECT_FALSE(fs::exists(Dist() / "copy.bin")) << "nothing is written";
    }
}

TEST_F(FileCopy, AFullDriveGivesAStreamWriteError) {
    TMount &drive = MountDriveD("size=8m");
    if (!drive.Mounted()) GTEST_SKIP() << drive.Why();
    WriteBytes(Dist() / "big.bin", RandomBytes(9 << 20, 3));
    StartInstaller();
    EXPECT_EQ(ErrorOf([] { shstart->FileCopy("big.bin", "d:\\big.bin"); }), "Stream write error");
}

} // namespace
} // namespace installer_test
