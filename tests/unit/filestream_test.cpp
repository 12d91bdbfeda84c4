#include "platform/rtl/Exception.h"
#include "platform/rtl/FileStream.h"
#include "tests/unit/os_test_folder.h"
#include <functional>
#include <memory>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#endif

namespace {

// Another program holding a file open, as the suite archive program holds each file it writes.
#ifdef _WIN32
// A share mode binds every later open of the file, its holder's own program's included, so a
// stream held in this program stands for one held in another.
class HeldElsewhere {
  public:
    HeldElsewhere(const std::string &path, uint16_t mode, const std::string &content = "") {
        try {
            stream_ = std::make_unique<TFileStream>(path, mode);
            if (mode == fmCreate)
                stream_->WriteBuffer(content.data(), static_cast<int64_t>(content.size()));
        } catch (const Exception &) {
            stream_.reset();
        }
    }
    bool Held() const { return stream_ != nullptr; }

  private:
    std::unique_ptr<TFileStream> stream_;
};
#else
class HeldElsewhere {
  public:
    // Opens the file in a child process, writing `content` to it when it was created.
    HeldElsewhere(const std::string &path, uint16_t mode, const std::string &content = "") {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            char held = 0;
            try {
                TFileStream stream(path, mode);
                if (mode == fmCreate)
                    stream.WriteBuffer(content.data(), static_cast<int64_t>(content.size()));
                held = 1;
                (void)!write(ready[1], &held, 1);
                (void)!read(release[0], &held, 1); // until the test lets go
            } catch (const Exception &) {
                (void)!write(ready[1], &held, 1);
            }
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char held = 0;
        held_ = read(ready[0], &held, 1) == 1 && held == 1;
        close(ready[0]);
        release_ = release[1];
    }
    ~HeldElsewhere() {
        close(release_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool Held() const { return held_; }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};
#endif

std::string ErrorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const Exception &error) {
        return error.Message();
    }
    return "no error";
}

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char &byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

class FileStreamTest : public OsTestFolder {
  protected:
    void SetUp() override {
        OsTestFolder::SetUp();
        UseDrives("c=" + root_);
        std::filesystem::current_path(root_);
    }

    // The installer's copy: exclusive source, created destination, the source's size.
    static void Copy(const std::string &source, const std::string &dest) {
        TFileStream from(source, fmOpenRead | fmShareExclusive);
        TFileStream to(dest, fmCreate);
        to.CopyFrom(from, from.Size());
    }
};

struct OpenCase {
    const char *path;
    uint16_t mode;
    std::string error;
};

TEST_F(FileStreamTest, OpeningFailsWithThePathAsPassed) {
    MakeFolder("folder");
    const std::string folder = OnDrive("folder"), nowhere = OnDrive("nofolder\\x.bin");
    std::vector<OpenCase> cases = {
        {"missing.bin", fmOpenRead | fmShareExclusive, "Cannot open file missing.bin"},
        {folder.c_str(), fmOpenRead | fmShareExclusive, "Cannot open file " + folder},
        {"", fmOpenRead | fmShareExclusive, "Cannot open file "},
        {nowhere.c_str(), fmCreate, "Cannot create file " + nowhere},
        {"folder", fmCreate, "Cannot create file folder"},
        {"q:\\x.bin", fmCreate, "Cannot create file q:\\x.bin"},
    };
#ifndef _WIN32
    // A named pipe is a POSIX file system's own kind of name.
    ASSERT_EQ(mkfifo(At("fifo").c_str(), 0666), 0);
    cases.push_back({"fifo", fmOpenRead | fmShareExclusive, "Cannot open file fifo"}); // no block
#endif
    for (const OpenCase &test : cases)
        EXPECT_EQ(ErrorOf([&] { TFileStream stream(test.path, test.mode); }), test.error)
            << test.path;
}

TEST_F(FileStreamTest, AFileHeldByAnotherProgramCannotBeOpenedNorEmptied) {
    {
        HeldElsewhere writer(At("viewer.exe"), fmCreate, "half written");
        ASSERT_TRUE(writer.Held());
        EXPECT_EQ(ErrorOf([] { TFileStream stream("viewer.exe", fmOpenRead | fmShareExclusive); }),
                  "Cannot open file viewer.exe");
        EXPECT_EQ(ErrorOf([] { TFileStream stream("viewer.exe", fmOpenRead); }),
                  "Cannot open file viewer.exe");
        const std::string otherCase = OnDrive("VIEWER.EXE");
        EXPECT_EQ(ErrorOf([&] { TFileStream stream(otherCase, fmCreate); }),
                  "Cannot create file " + otherCase);
    }
    // Read once let go: on Windows nobody reads a file while it is shared with nobody.
    EXPECT_EQ(ReadFile("viewer.exe"), "half written");
    EXPECT_EQ(ErrorOf([] { TFileStream stream("viewer.exe", fmOpenRead | fmShareExclusive); }),
              "no error");
}

TEST_F(FileStreamTest, CreatingNeverEmptiesAFileThatIsHeld) {
    MakeFile("KVtemp_1.exe", "the running archive");
    {
        HeldElsewhere holder(At("KVtemp_1.exe"), fmOpenRead | fmShareExclusive);
        ASSERT_TRUE(holder.Held());
        EXPECT_EQ(ErrorOf([] { TFileStream stream("KVtemp_1.exe", fmCreate); }),
                  "Cannot create file KVtemp_1.exe");
    }
    EXPECT_EQ(ReadFile("KVtemp_1.exe"), "the running archive");
}

TEST_F(FileStreamTest, TwoStreamsInOneProgramExcludeEachOther) {
    MakeFile("a.bin", "a");
    auto first = std::make_unique<TFileStream>("a.bin", fmOpenRead | fmShareExclusive);
    EXPECT_EQ(ErrorOf([] { TFileStream stream("a.bin", fmOpenRead | fmShareExclusive); }),
              "Cannot open file a.bin");
    first.reset(); // closing lets go
    EXPECT_EQ(ErrorOf([] { TFileStream stream("a.bin", fmOpenRead | fmShareExclusive); }),
              "no error");
}

TEST_F(FileStreamTest, CreateEmptiesAnExistingFileAndMakesAMissingOne) {
    MakeFile("old.bin", "old content");
    EXPECT_EQ(TFileStream("old.bin", fmCreate).Size(), 0);
    EXPECT_EQ(ReadFile("old.bin"), "");
    {
        TFileStream fresh(OnDrive("fresh.bin"), fmCreate);
        EXPECT_EQ(fresh.Write("abc", 3), 3);
        EXPECT_EQ(fresh.Size(), 3);
    }
    EXPECT_EQ(ReadFile("fresh.bin"), "abc");
}

// File modes, links and mounts made by the test are the POSIX side's own.
#ifndef _WIN32
TEST_F(FileStreamTest, AReadOnlyFileCannotBeCreatedOver) {
    MakeFile("ro.bin", "kept");
    chmod(At("ro.bin").c_str(), 0444);
    const TFileModesEnforced asAnOrdinaryUser;
    EXPECT_EQ(ErrorOf([] { TFileStream stream("ro.bin", fmCreate); }), "Cannot create file ro.bin");
    EXPECT_EQ(ReadFile("ro.bin"), "kept");
}

TEST_F(FileStreamTest, ALinkInTheFilesPlaceIsNotWrittenThrough) {
    MakeFile("elsewhere.bin", "kept");
    std::filesystem::create_symlink(At("elsewhere.bin"), At("link.bin"));
    EXPECT_EQ(ErrorOf([] { TFileStream stream("link.bin", fmCreate); }),
              "Cannot create file link.bin");
    EXPECT_EQ(ReadFile("elsewhere.bin"), "kept");
}
#endif

TEST_F(FileStreamTest, AnEmptyFileCopiesToAnEmptyFile) {
    MakeFile("empty.bin");
    MakeFile("dest.bin", "to be replaced");
    Copy("empty.bin", "dest.bin");
    EXPECT_TRUE(std::filesystem::exists(At("dest.bin")));
    EXPECT_EQ(ReadFile("dest.bin"), "");
}

TEST_F(FileStreamTest, AFewMegabytesCopyByteForByte) {
    const std::string bytes = Pattern(3 * 1024 * 1024 + 17);
    MakeFile("KVshar.exe", bytes);
    Copy("KVshar.exe", OnDrive("KVtemp_1.exe"));
    EXPECT_TRUE(ReadFile("KVtemp_1.exe") == bytes);
}

TEST_F(FileStreamTest, TheBufferedWayCopiesByteForByteToo) {
    const std::string bytes = Pattern(2 * 1024 * 1024 + 5);
    MakeFile("source.bin", bytes);
    const os::FileHandle from = os::OpenForReading("source.bin", true);
    const os::FileHandle to = os::CreateExclusive("dest.bin");
    EXPECT_EQ(os::CopyBytesBuffered(from, to, static_cast<int64_t>(bytes.size())),
              os::CopyOutcome::Complete);
    EXPECT_EQ(os::CopyBytesBuffered(from, to, 1), os::CopyOutcome::ReadShort);
    os::CloseFile(to);
    os::CloseFile(from);
    EXPECT_TRUE(ReadFile("dest.bin") == bytes);
}

// The kernel's copy where the system has one, the buffer for the rest: either way the source's
// position stays, a range past its end copies what there is, and a count below zero nothing.
TEST_F(FileStreamTest, CopyingFromAnOffsetLeavesTheSourcesPosition) {
    struct Case {
        int64_t offset, count;
        os::CopyOutcome outcome;
        std::string copied;
    };
    const Case cases[] = {
        {3, 4, os::CopyOutcome::Complete, "3456"}, {0, 10, os::CopyOutcome::Complete, "0123456789"},
        {8, 5, os::CopyOutcome::ReadShort, "89"},  {10, 0, os::CopyOutcome::Complete, ""},
        {4, -1, os::CopyOutcome::Complete, ""},
    };
    MakeFile("source.bin", "0123456789");
    const os::FileHandle from = os::OpenForReading("source.bin", false);
    ASSERT_TRUE(os::SetFilePosition(from, 2));
    for (const Case &c : cases) {
        const os::FileHandle to = os::CreateExclusive("dest.bin");
        EXPECT_EQ(os::CopyBytesAt(from, c.offset, to, c.count), c.outcome)
            << c.count << " bytes at " << c.offset;
        os::CloseFile(to);
        EXPECT_EQ(ReadFile("dest.bin"), c.copied) << c.count << " bytes at " << c.offset;
        EXPECT_EQ(os::FilePosition(from), 2) << c.count << " bytes at " << c.offset;
    }
    os::CloseFile(from);
}

TEST_F(FileStreamTest, CopyFromStartsAtTheSourcePositionOrTheStartForZero) {
    MakeFile("source.bin", "0123456789");
    TFileStream from("source.bin", fmOpenRead | fmShareExclusive);
    char first[4];
    from.ReadBuffer(first, 4);
    {
        TFileStream to("rest.bin", fmCreate);
        EXPECT_EQ(to.CopyFrom(from, 6), 6);
    }
    {
        TFileStream to("whole.bin", fmCreate);
        EXPECT_EQ(to.CopyFrom(from, 0), 10);
    }
    EXPECT_EQ(ReadFile("rest.bin"), "456789");
    EXPECT_EQ(ReadFile("whole.bin"), "0123456789");
}

TEST_F(FileStreamTest, ShortReadsAndWritesRaiseStreamErrors) {
    MakeFile("source.bin", "0123456789");
    TFileStream from("source.bin", fmOpenRead | fmShareExclusive);
    TFileStream to("dest.bin", fmCreate);
    EXPECT_EQ(ErrorOf([&] { to.CopyFrom(from, 11); }), "Stream read error");
    char buffer[4];
    from.SetPosition(8);
    EXPECT_EQ(from.Read(buffer, 4), 2);
    EXPECT_EQ(ErrorOf([&] { from.ReadBuffer(buffer, 1); }), "Stream read error");
    EXPECT_EQ(ErrorOf([&] { from.WriteBuffer("x", 1); }), "Stream write error");
    from.SetPosition(0);
    EXPECT_EQ(ErrorOf([&] { from.CopyFrom(to, 0); }), "Stream write error");
}

TEST_F(FileStreamTest, PlacingRefusesWhatTheCopyRefuses) {
    MakeFile("source.bin", "abc");
    HeldElsewhere writer(At("held.bin"), fmCreate, "half written");
    ASSERT_TRUE(writer.Held());
    struct Case {
        const char *source, *dest, *error;
    };
    std::vector<Case> cases = {
        {"held.bin", "placed.bin", "Cannot open file held.bin"},
        {"missing.bin", "placed.bin", "Cannot open file missing.bin"},
        {"source.bin", "no such\\placed.bin", "Cannot create file no such\\placed.bin"},
        {"source.bin", "q:\\placed.bin", "Cannot create file q:\\placed.bin"},
    };
#ifndef _WIN32
    // Links made by the test are the POSIX side's own.
    MakeFile("elsewhere/kept.bin", "kept");
    std::filesystem::create_symlink(At("elsewhere"), At("linked"));
    cases.push_back({"source.bin", "linked\\placed.bin", "Cannot create file linked\\placed.bin"});
#endif
    for (const Case &test : cases) {
        SCOPED_TRACE(test.source + std::string(" -> ") + test.dest);
        EXPECT_EQ(ErrorOf([&] { PlaceFile(test.source, test.dest); }), test.error);
        EXPECT_FALSE(std::filesystem::exists(At("placed.bin")));
    }
    EXPECT_FALSE(std::filesystem::exists(At("elsewhere/placed.bin")));
}

// Mounts, file numbers and links made by the test are the POSIX side's own; the Windows side's
// full drive is tested on the runner's drives (tests/windows/unit).
#ifndef _WIN32
TEST_F(FileStreamTest, AFullFileSystemRaisesAStreamWriteError) {
    const std::string mounted = MountTmpfs("small", "1m");
    if (mounted.empty())
        GTEST_SKIP() << "mounting a tmpfs was refused (" << mountRefusal_
                     << "): it needs root with CAP_SYS_ADMIN";
    MakeFile("big.bin", Pattern(size_t{2} * 1024 * 1024));
    EXPECT_EQ(ErrorOf([] { Copy("big.bin", "small/big.bin"); }), "Stream write error");
}

ino_t FileNumber(const std::string &path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(FileStreamTest, PlacingOnTheSameDriveNamesTheSameFileAndKeepsTheSource) {
    const std::string bytes = Pattern(1024 * 1024 + 3);
    MakeFile("source.bin", bytes);
    MakeFolder("install");
    PlaceFile("source.bin", "c:\\install\\placed.bin");
    EXPECT_TRUE(ReadFile("install/placed.bin") == bytes);
    EXPECT_TRUE(ReadFile("source.bin") == bytes) << "the scratch name goes only at the clean-up";
    EXPECT_EQ(FileNumber(At("install/placed.bin")), FileNumber(At("source.bin")))
        << "not a byte copied";
}

TEST_F(FileStreamTest, PlacingOverAnExistingFileCopiesIntoIt) {
    MakeFile("source.bin", "new");
    MakeFile("placed.bin", "an older and longer file");
    const ino_t before = FileNumber(At("placed.bin"));
    PlaceFile("source.bin", "placed.bin");
    EXPECT_EQ(ReadFile("placed.bin"), "new");
    EXPECT_EQ(FileNumber(At("placed.bin")), before);
}

TEST_F(FileStreamTest, PlacingOntoAnotherDriveCopies) {
    const std::string mounted = MountTmpfs("other", "4m");
    if (mounted.empty())
        GTEST_SKIP() << "mounting a tmpfs was refused (" << mountRefusal_
                     << "): it needs root with CAP_SYS_ADMIN";
    const std::string bytes = Pattern(1024 * 1024 + 9);
    MakeFile("source.bin", bytes);
    PlaceFile("source.bin", "other/placed.bin");
    EXPECT_TRUE(ReadFile("other/placed.bin") == bytes);
    EXPECT_TRUE(ReadFile("source.bin") == bytes);
}
#endif

} // namespace
