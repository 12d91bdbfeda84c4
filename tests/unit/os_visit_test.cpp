// Visiting a file's bytes where they lie in the system's cache: the right bytes at any offset,
// and a refusal rather than a crash when the file is cut while they are visited.
#include "platform/os/FileHandles.h"
#include "tests/unit/os_test_folder.h"
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Three pages of the usual size; the file holds 100 bytes more.
constexpr int64_t kThreePages = int64_t{3} * 4096;

// The visitor may be left midway, so it writes into room made before the visit.
struct Visit {
    std::string cutFile; // truncated to nothing before the bytes are read, when set
    std::vector<char> room = std::vector<char>(16384);
    size_t seenCount = 0;

    std::string Seen() const { return std::string(room.data(), seenCount); }
};

void Collect(void *context, const void *bytes, size_t count) {
    auto &visit = *static_cast<Visit *>(context);
    if (!visit.cutFile.empty()) {
        std::error_code refused;
        std::filesystem::resize_file(visit.cutFile, 0, refused);
        if (refused) return;
    }
    std::memcpy(visit.room.data(), bytes, count);
    visit.seenCount = count;
}

class VisitBytesTest : public OsTestFolder {
  protected:
    void SetUp() override {
        OsTestFolder::SetUp();
        path_ = At("bytes.bin");
        for (int i = 0; i < kThreePages + 100; ++i)
            bytes_ += static_cast<char>(i * 7 + i / 251);
        std::ofstream(path_, std::ios::binary) << bytes_;
        file_ = os::OpenForReading(path_, false);
        ASSERT_NE(file_, os::NoFile);
    }
    void TearDown() override {
        os::CloseFile(file_);
        OsTestFolder::TearDown();
    }

    std::string path_, bytes_;
    os::FileHandle file_ = os::NoFile;
};

TEST_F(VisitBytesTest, TheBytesAtAnyOffsetAreHandedOverAsTheyAre) {
    const std::pair<int64_t, int64_t> ranges[] = {
        {0, 10}, {4095, 2}, {5000, 7000}, {0, kThreePages + 100}, {kThreePages + 100, 0}};
    for (const auto &[offset, count] : ranges) {
        Visit visit;
        EXPECT_TRUE(os::VisitBytesAt(file_, offset, count, Collect, &visit)) << offset;
        EXPECT_EQ(visit.Seen(), bytes_.substr(offset, count)) << offset;
    }
}

TEST_F(VisitBytesTest, BytesPastTheEndAreRefused) {
    Visit visit;
    EXPECT_FALSE(os::VisitBytesAt(file_, kThreePages, 101, Collect, &visit));
    EXPECT_FALSE(os::VisitBytesAt(file_, kThreePages + 101, 0, Collect, &visit));
    EXPECT_FALSE(os::VisitBytesAt(file_, -1, 5, Collect, &visit));
    EXPECT_EQ(visit.Seen(), "");
}

// Windows refuses to cut a file while a view of it is mapped, so there the case cannot arise.
#ifndef _WIN32
TEST_F(VisitBytesTest, AFileCutWhileItsBytesAreVisitedIsRefused) {
    Visit visit{path_};
    EXPECT_FALSE(os::VisitBytesAt(file_, 100, kThreePages, Collect, &visit));
    // The next visit of a whole file works as before.
    std::ofstream(path_, std::ios::binary) << bytes_;
    Visit again;
    EXPECT_TRUE(os::VisitBytesAt(file_, 0, 10, Collect, &again));
    EXPECT_EQ(again.Seen(), bytes_.substr(0, 10));
}

#endif

} // namespace
