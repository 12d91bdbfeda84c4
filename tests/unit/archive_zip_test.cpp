// The zip reader under extraction: zips written in other ways than our packer's, records that
// do not add up, both ways of inflating, and copying from a file on another file system.
#include "suite/archive/ArchiveError.h"
#include "suite/archive/ArchiveFile.h"
#include "suite/archive/EntryData.h"
#include "suite/archive/HostFolder.h"
#include "tests/unit/ArchiveTestSupport.h"
#include <sys/mman.h>

namespace archive_test {
namespace {

using ZipReadTest = ArchiveTest;

const std::vector<ZipEntry> kEntries = {
    {"Pegwyn/", "", AE_IFDIR},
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
            const bool folder = entry.type == AE_IFDIR;
            zip.replace(at + 38, 4, std::string(folder ? "\x10" : "\x20", 1) + '\0' + '\0' + '\0');
        });
    }
}

TEST_F(ZipReadTest, ZipsWrittenInOtherWaysExtractByteForByte) {
    struct Case {
        const char *label;
        std::string options;
        void (*edit)(std::string &);
    };
    const Case cases[] = {
        {"stored", "", nullptr},
        {"deflated", "zip:compression=deflate", nullptr},
        {"stored, zip64", "zip:zip64", nullptr},
        {"deflated, zip64", "zip:zip64,zip:compression=deflate", nullptr},
        {"with a comment", "", [](std::string &zip) { AddComment(zip, 300); }},
        {"from a host without file modes", "", MakeDosHosted},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::string zip = MakeZip(kEntries, c.options);
        if (c.edit) c.edit(zip);
        const bool zip64 = c.options.find("zip64") != std::string::npos;
        EXPECT_EQ(zip.find("PK\x06\x06") != std::string::npos, zip64);
        WriteProgram(JoinProgram(zip));
        const auto result = ExtractProgram();
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(result.filesWritten, 4);
        for (const auto &entry : kEntries) {
            if (entry.type == AE_IFREG) {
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
        std::string options;
        void (*edit)(std::string &);
    };
    const Case cases[] = {
        {"no CRC written", "CRC", "zip:fakecrc32", nullptr},
        {"encrypted", "encrypted", "", [](std::string &z) { EditHelp(z, true, 8, 1); }},
        {"bzip2", "unknown way", "", [](std::string &z) { EditHelp(z, true, 10, 12); }},
        {"two sizes", "two different sizes", "", [](std::string &z) { EditHelp(z, true, 20, 5); }},
        {"local name longer", "local header", "",
         [](std::string &z) { EditHelp(z, false, 26, 9); }},
        {"local header elsewhere", "local header", "",
         [](std::string &z) { EditHelp(z, true, 42, 7); }},
        {"comment length wrong", "end record", "",
         [](std::string &z) {
             AddComment(z, 0);
             z += "x";
         }},
        {"directory past its end", "outside", "",
         [](std::string &z) { SetU16(z, z.size() - 22 + 12, 0xFFF0); }},
        {"a disk of several", "split", "", [](std::string &z) { SetU16(z, z.size() - 22 + 4, 1); }},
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
    const std::string zip =
        MakeZip({{"help.txt", text}, {"viewer.exe", "v"}}, "zip:compression=deflate");
    WriteProgram(JoinProgram(zip));
    InflateInPieces(Program(), "help.txt", work_ / "out" / "help.txt");
    EXPECT_EQ(ReadBytes(work_ / "out" / "help.txt"), text);

    std::string damaged = JoinProgram(zip);
    damaged[damaged.find(text.substr(400'000, 100)) + 50] ^= 1;
    WriteProgram(damaged);
    EXPECT_THROW(InflateInPieces(Program(), "help.txt", work_ / "out" / "again.txt"), ArchiveError);
}

TEST_F(ZipReadTest, AProgramOnAnotherKindOfFileSystemExtractsTheSame) {
    Pack(kTree);
    const std::string bytes = ReadBytes(Program());
    const int memory = memfd_create("kvshar", MFD_CLOEXEC);
    ASSERT_GE(memory, 0);
    ASSERT_EQ(write(memory, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const auto result = Extract("/proc/self/fd/" + std::to_string(memory), dest_.string());
    close(memory);
    ASSERT_TRUE(result.ok) << result.reason;
    for (const auto &[name, content] : kTree)
        EXPECT_EQ(ReadBytes(dest_ / name), content) << name;
}

} // namespace
} // namespace archive_test
