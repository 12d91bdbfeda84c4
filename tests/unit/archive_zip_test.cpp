// The zip reader under extraction: zips written in other ways than our packer's, records that
// do not add up, both ways of inflating, and copying from a file on another file system.
#include "suite/archive/ArchiveError.h"
#include "suite/archive/ArchiveFile.h"
#include "suite/archive/EntryData.h"
#include "suite/archive/HostFolder.h"
#include "tests/unit/ArchiveTestSupport.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace archive_test {
namespace {

using ZipReadTest = ArchiveTest;

const std::vector<ZipEntry> kEntries = {
    {"Pegwyn/", "", kFolderType},
    {"Pegwyn/col1.bmp", RandomBytes(300'000, 3)},
    {"help.txt", std::string(200'000, 'h') + RandomBytes(1000, 4)},
    {"empty.txt", ""},
    {"viewer.exe", "the viewer"},
};

void SetU16(std::string &bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// Adds a comment of `size` bytes behind the end record.
void AddComment(std::string &zip, size_t size) {
    SetU16(zip, zip.size() - 2, static_cast<unsigned>(size));
    zip += std::string(size, 'c');
}

// Says that every entry was written on a host that keeps no file modes, with the folder
// marked only by its name and its DOS attribute.
void MakeDosHosted(std::string &zip) {
    for (const auto &entry : kEntries) {
        EditRecordsOf(zip, entry.name, [&](size_t at, bool central) {
            if (!central) return;
            zip[at + 5] = 0;
            const bool folder = entry.type == kFolderType;
            zip.replace(at + 38, 4, std::string(folder ? "\x10" : "\x20", 1) + '\0' + '\0' + '\0');
        });
    }
}

TEST_F(ZipReadTest, ZipsWrittenInOtherWaysExtractByteForByte) {
    struct Case {
        const char *label;
        ZipOptions options;
        void (*edit)(std::string &);
    };
    const Case cases[] = {
        {"stored", {}, nullptr},
        {"deflated", {.deflate = true}, nullptr},
        {"stored, zip64", {.zip64 = true}, nullptr},
        {"deflated, zip64", {.deflate = true, .zip64 = true}, nullptr},
        {"deflated, sizes after the data", {.deflate = true, .sizesAfterData = true}, nullptr},
        {"stored, zip64, sizes after the data", {.zip64 = true, .sizesAfterData = true}, nullptr},
        {"with a comment", {}, [](std::string &zip) { AddComment(zip, 300); }},
        {"from a host without file modes", {}, MakeDosHosted},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::string zip = MakeZip(kEntries, c.options);
        if (c.edit) c.edit(zip);
        EXPECT_EQ(zip.find("PK\x06\x06") != std::string::npos, c.options.zip64);
        WriteProgram(JoinProgram(zip));
        const auto result = ExtractProgram();
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(result.filesWritten, 4);
        for (const auto &entry : kEntries) {
            if (entry.type == kFileType) {
                EXPECT_EQ(ReadBytes(dest_ / entry.name), entry.content) << entry.name;
            }
        }
        EXPECT_TRUE(fs::is_directory(dest_ / "Pegwyn"));
        fs::remove_all(dest_);
    }
}

// Sets a 16-bit field of help.txt's central record, or of its local header.
void EditHelp(std::string &zip, bool central, size_t field, unsigned value) {
    EditRecordsOf(zip, "help.txt", [&](size_t at, bool isCentral) {
        if (isCentral == central) SetU16(zip, at + field, value);
    });
}

TEST_F(ZipReadTest, RecordsThatDoNotAddUpFailTheExtractionWithoutAMarker) {
    struct Case {
        const char *label;
        const char *reason;
        ZipOptions options;
        void (*edit)(std::string &);
    };
    const Case cases[] = {
        {"no CRC written", "CRC", {.writeCrc = false}, nullptr},
        {"encrypted", "encrypted", {}, [](std::string &z) { EditHelp(z, true, 8, 1); }},
        {"bzip2", "unknown way", {}, [](std::string &z) { EditHelp(z, true, 10, 12); }},
        {"two sizes", "two different sizes", {}, [](std::string &z) { EditHelp(z, true, 20, 5); }},
        {"local name longer",
         "local header",
         {},
         [](std::string &z) { EditHelp(z, false, 26, 9); }},
        {"local header elsewhere",
         "local header",
         {},
         [](std::string &z) { EditHelp(z, true, 42, 7); }},
        {"comment length wrong",
         "end record",
         {},
         [](std::string &z) {
             AddComment(z, 0);
             z += "x";
         }},
        {"directory past its end",
         "outside",
         {},
         [](std::string &z) { SetU16(z, z.size() - 22 + 12, 0xFFF0); }},
        {"a disk of several", "split", {}, [](std::string &z) { SetU16(z, z.size() - 22 + 4, 1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::string zip = MakeZip(kEntries, c.options);
        if (c.edit) c.edit(zip);
        WriteProgram(JoinProgram(zip));
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find("damaged"), std::string::npos) << result.reason;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        EXPECT_FALSE(MarkerExists());
        fs::remove_all(dest_);
    }
}

// Inflates the entry `name` of the program with a writer that takes every entry piece by
// piece, into `target`.
void InflateInPieces(const fs::path &program, const std::string &name, const fs::path &target) {
    const ArchiveFile archive(program.string());
    const ZipDirectory directory = ReadZipDirectory(archive.Reader(), archive.PayloadSize());
    const auto entry = std::find_if(directory.entries.begin(), directory.entries.end(),
                                    [&](const ZipEntryInfo &e) { return e.name == name; });
    ASSERT_NE(entry, directory.entries.end());
    HostFolder folder(target.parent_path().string());
    LockedFile file = folder.CreateFile(target.filename().string(), false);
    EntryWriter(0).Write(archive, *entry, EntryDataOffset(archive.Reader(), directory, *entry),
                         file);
    file.Close();
}

TEST_F(ZipReadTest, InflatingPieceByPieceGivesTheSameBytesAndChecksTheCrc) {
    const std::string text = kEntries[2].content + RandomBytes(600'000, 5) + std::string(9999, 'x');
    const std::string zip = MakeZip({{"help.txt", text}, {"viewer.exe", "v"}}, {.deflate = true});
    WriteProgram(JoinProgram(zip));
    InflateInPieces(Program(), "help.txt", work_ / "out" / "help.txt");
    EXPECT_EQ(ReadBytes(work_ / "out" / "help.txt"), text);

    std::string damaged = JoinProgram(zip);
    damaged[damaged.find(text.substr(400'000, 100)) + 50] ^= 1;
    WriteProgram(damaged);
    EXPECT_THROW(InflateInPieces(Program(), "help.txt", work_ / "out" / "again.txt"), ArchiveError);
}

// A program of `bytes` on a file system other than the test folder's: a file in memory here,
// the test runner's drive with room on Windows (KV_DRIVE_GOOD, a tmpfs); removed with it.
class ProgramElsewhere {
  public:
#ifdef _WIN32
    explicit ProgramElsewhere(const std::string &bytes) {
        const char *drive = std::getenv("KV_DRIVE_GOOD");
        if (!drive || !drive[0]) return;
        path_ = std::string(1, drive[0]) + ":\\KVshar elsewhere.exe";
        WriteBytes(*path_, bytes);
    }
    ~ProgramElsewhere() {
        std::error_code ignored;
        if (path_) fs::remove(*path_, ignored);
    }
    static constexpr const char *kWhyNot = "the test runner named no drive with room "
                                           "(KV_DRIVE_GOOD)";
#else
    explicit ProgramElsewhere(const std::string &bytes)
        : memory_(memfd_create("kvshar", MFD_CLOEXEC)) {
        if (memory_ < 0 || write(memory_, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
            ADD_FAILURE() << "no file could be made in memory: " << std::strerror(errno);
            return;
        }
        path_ = "/proc/self/fd/" + std::to_string(memory_);
    }
    ~ProgramElsewhere() {
        if (memory_ >= 0) close(memory_);
    }
    static constexpr const char *kWhyNot = "no file could be made in memory";
#endif
    ProgramElsewhere(const ProgramElsewhere &) = delete;
    ProgramElsewhere &operator=(const ProgramElsewhere &) = delete;
    const std::optional<std::string> &Path() const { return path_; }

  private:
    std::optional<std::string> path_;
#ifndef _WIN32
    int memory_;
#endif
};

TEST_F(ZipReadTest, AProgramOnAnotherKindOfFileSystemExtractsTheSame) {
    const ProgramElsewhere program(ReadBytes(MakeProgram(kTree)));
    if (!program.Path()) GTEST_SKIP() << ProgramElsewhere::kWhyNot;
    const auto result = Extract(*program.Path(), dest_.string());
    ASSERT_TRUE(result.ok) << result.reason;
    for (const auto &[name, content] : kTree)
        EXPECT_EQ(ReadBytes(dest_ / name), content) << name;
}

} // namespace
} // namespace archive_test
