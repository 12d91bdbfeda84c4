// The space a whole installation from the built distribution takes at its peak, counted as a
// file system counts it, against the free space that the installer asks for.
#include "suite/archive/ArchiveFile.h"
#include "suite/archive/ZipDirectory.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// What the installer asks for, and the unit in which a file system hands out room: a file of
// one byte takes a whole block of 4 KiB on the common file systems, and so on tmpfs.
constexpr int64_t RequiredKiB = 24000;
constexpr int64_t BlockBytes = 4096;

int64_t Blocks(int64_t bytes) { return (bytes + BlockBytes - 1) / BlockBytes; }

// The sizes of the files that the archive program extracts, as its archive records them.
std::vector<int64_t> ExtractedSizes(const fs::path &program) {
    const suite::ArchiveFile archive(program.string());
    std::vector<int64_t> sizes;
    for (const auto &entry :
         suite::ReadZipDirectory(archive.Reader(), archive.PayloadSize()).entries)
        if (entry.kind == suite::EntryKind::File) sizes.push_back(static_cast<int64_t>(entry.size));
    return sizes;
}

// At its peak, just before the scratch copies are deleted, the drive holds the staged archive,
// every extracted file in the scratch folder and its placed copy, and five new folders (the
// install folder, its three folders and the scratch folder), each a block where folders take
// room of their own.
TEST(Distribution, AWholeInstallationFitsTheFreeSpaceTheInstallerAsksFor) {
    const fs::path archive = fs::path(KV_DIST_DIR) / "KVshar.exe";
    if (!fs::exists(archive)) GTEST_SKIP() << "this build has no distribution (no display)";
    const std::vector<int64_t> sizes = ExtractedSizes(archive);
    ASSERT_EQ(sizes.size(), 40u) << "the archive holds the suite's 40 files";
    int64_t blocks = Blocks(static_cast<int64_t>(fs::file_size(archive))) + 5;
    for (const int64_t size : sizes)
        blocks += 2 * Blocks(size);
    const int64_t peakKiB = blocks * BlockBytes / 1024;
    EXPECT_LT(peakKiB, RequiredKiB)
        << "the staged archive alone takes " << fs::file_size(archive) / 1024 << " KiB";
    RecordProperty("PeakKiB", std::to_string(peakKiB));
}

} // namespace
