// The build's packer, which joins the stub and the suite's files into the archive program.
#include "suite/archive/ArchiveError.h"
#include "suite/archive/Pack.h"
#include "tests/unit/ArchiveTestSupport.h"

namespace archive_test {
namespace {

class PackTest : public ArchiveTest {
  protected:
    // Packs the files of `tree`, in the order given, with our packer onto the stub.
    fs::path Pack(const std::vector<std::pair<std::string, std::string>> &tree,
                  EntryCompression compression = EntryCompression::Stored) {
        std::vector<std::string> names;
        for (const auto &[name, content] : tree) {
            WriteBytes(work_ / "tree" / name, content);
            names.push_back(name);
        }
        WriteBytes(work_ / "stub", kStub);
        PackArchive((work_ / "stub").string(), Program().string(), (work_ / "tree").string(), names,
                    {.compression = compression});
        return Program();
    }
};

TEST_F(PackTest, TheProgramIsTheStubThenTheFilesStoredAsTheyAre) {
    Pack(kTree);
    const std::string program = ReadBytes(Program());
    EXPECT_EQ(program.substr(0, kStub.size()), kStub);
    for (const auto &[name, content] : kTree) {
        EXPECT_NE(program.find(content), std::string::npos) << name;
    }
    TrailerBytes trailer;
    std::copy(program.end() - kTrailerSize, program.end(), trailer.begin());
    const auto range = DecodeTrailer(trailer, program.size());
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->offset, kStub.size());
    EXPECT_EQ(program.substr(range->offset + range->size - 22, 4), "PK\x05\x06");
}

// A text that deflates well, next to the random bytes of kTree that do not.
std::vector<std::pair<std::string, std::string>> TreeWithText() {
    std::string text;
    for (int line = 0; text.size() < 400'000; ++line)
        text += "Line " + std::to_string(line) + " of the help text.\r\n";
    auto tree = kTree;
    tree.insert(tree.begin() + 1, {"Pegwyn/help.txt", text});
    return tree;
}

TEST_F(PackTest, DeflatedFilesTakeLessRoomAndExtractByteForByte) {
    const auto tree = TreeWithText();
    const uintmax_t storedSize = fs::file_size(Pack(tree));
    const std::string program = ReadBytes(Pack(tree, EntryCompression::Deflated));
    EXPECT_LT(program.size(), storedSize - 300'000);
    EXPECT_EQ(program.find(tree[1].second.substr(0, 1000)), std::string::npos);
    std::vector<std::string> order;
    const auto result = ExtractProgram([&](const std::string &name) { order.push_back(name); });
    ASSERT_TRUE(result.ok) << result.reason;
    for (const auto &[name, content] : tree)
        EXPECT_EQ(ReadBytes(dest_ / name), content) << name;
    EXPECT_EQ(order.back(), kMarkerName);
    EXPECT_EQ(order.size(), tree.size());
}

TEST_F(PackTest, AFlippedByteInADeflatedFileFailsTheExtractionWithoutAMarker) {
    const auto tree = TreeWithText();
    Pack(tree, EntryCompression::Deflated);
    const std::string whole = ReadBytes(Program());
    // Random bytes stay as they are inside the deflated stream; the text's stream lies
    // between the first two local headers after its name.
    const size_t inRandom = whole.find(kTree[2].second.substr(1'000'000, 64));
    const size_t textStart = whole.find("Pegwyn/help.txt") + 100;
    const size_t textEnd = whole.find("PK\x03\x04", textStart);
    ASSERT_NE(inRandom, std::string::npos);
    ASSERT_NE(textEnd, std::string::npos);
    for (const size_t at : {inRandom, textStart + 50, (textStart + textEnd) / 2, textEnd - 40}) {
        SCOPED_TRACE(at);
        std::string program = whole;
        program[at] ^= 0x20;
        WriteProgram(program);
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find("damaged"), std::string::npos) << result.reason;
        EXPECT_FALSE(MarkerExists());
        fs::remove_all(dest_);
    }
}

TEST_F(PackTest, AMissingFileOrAnUnsafeNameStopsThePacker) {
    WriteBytes(work_ / "stub", kStub);
    WriteBytes(work_ / "tree" / "a.txt", "a");
    WriteBytes(work_ / "secret", "s");
    fs::create_directories(work_ / "tree" / "folder");
    const std::vector<std::string> badLists[] = {
        {"a.txt", "missing.txt"}, {"../secret"}, {"folder"}, {"a.txt", ".viewer.exe.part"}};
    for (const auto &names : badLists) {
        EXPECT_THROW(PackArchive((work_ / "stub").string(), Program().string(),
                                 (work_ / "tree").string(), names),
                     ArchiveError)
            << names.back();
    }
    EXPECT_THROW(PackArchive((work_ / "nostub").string(), Program().string(),
                             (work_ / "tree").string(), {"a.txt"}),
                 ArchiveError);
}

TEST_F(PackTest, ByFileNameEveryFileIsExtractedIntoTheOneFolder) {
    WriteBytes(work_ / "stub", kStub);
    WriteBytes(work_ / "tree" / "Kestrova.exe", "k");
    WriteBytes(work_ / "tree" / "Frontend" / "kvfront.dll", "f");
    WriteBytes(work_ / "tree" / "Viewer" / "viewer.exe", "v");
    PackArchive((work_ / "stub").string(), Program().string(), (work_ / "tree").string(),
                {"Kestrova.exe", "Viewer/viewer.exe", "Frontend/kvfront.dll"},
                {.naming = EntryNaming::ByFileName});
    std::vector<std::string> order;
    const auto result = ExtractProgram([&](const std::string &name) { order.push_back(name); });
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(order, std::vector<std::string>({"Kestrova.exe", "kvfront.dll", "viewer.exe"}));
    EXPECT_EQ(FilesIn(dest_), std::set<std::string>({"Kestrova.exe", "kvfront.dll", "viewer.exe"}));
}

TEST_F(PackTest, TwoFilesOfOneNameIgnoringCaseStopThePacker) {
    WriteBytes(work_ / "stub", kStub);
    WriteBytes(work_ / "tree" / "a" / "x.txt", "1");
    WriteBytes(work_ / "tree" / "b" / "X.TXT", "2");
    const auto pack = [&](EntryNaming naming, const std::vector<std::string> &names) {
        PackArchive((work_ / "stub").string(), Program().string(), (work_ / "tree").string(), names,
                    {.naming = naming});
    };
    EXPECT_NO_THROW(pack(EntryNaming::AsListed, {"a/x.txt", "b/X.TXT"}));
    EXPECT_THROW(pack(EntryNaming::ByFileName, {"a/x.txt", "b/X.TXT"}), ArchiveError);
    EXPECT_THROW(pack(EntryNaming::AsListed, {"a/x.txt", "a/x.txt"}), ArchiveError);
}

// How often the 32-bit little-endian count of seconds `time` stands in `bytes`.
size_t CountTime(const std::string &bytes, uint32_t time) {
    std::string pattern(4, '\0');
    for (int i = 0; i < 4; ++i)
        pattern[i] = static_cast<char>(time >> (8 * i));
    size_t count = 0;
    for (size_t at = bytes.find(pattern); at != std::string::npos; at = bytes.find(pattern, at + 1))
        ++count;
    return count;
}

TEST_F(PackTest, EveryEntryCarriesTheTimeGivenAndTheSameFilesGiveTheSameBytes) {
    const auto pack = [&](time_t entryTime) {
        for (const auto &[name, content] : kTree)
            WriteBytes(work_ / "tree" / name, content);
        WriteBytes(work_ / "stub", kStub);
        std::vector<std::string> names;
        names.reserve(kTree.size());
        for (const auto &entry : kTree)
            names.push_back(entry.first);
        PackArchive((work_ / "stub").string(), Program().string(), (work_ / "tree").string(), names,
                    {.compression = EntryCompression::Deflated, .entryTime = entryTime});
        return ReadBytes(Program());
    };
    const time_t commitTime = 1767225600; // 2026-01-01
    const std::string first = pack(commitTime);
    fs::remove_all(work_ / "tree");
    EXPECT_EQ(pack(commitTime), first);
    // Each entry's extended time field, in its local header and in the directory.
    EXPECT_GE(CountTime(first, commitTime), 2 * kTree.size());
    const std::string later = pack(commitTime + 86400);
    EXPECT_EQ(later.size(), first.size());
    EXPECT_NE(later, first);
    EXPECT_EQ(CountTime(later, commitTime), 0u);
    EXPECT_GE(CountTime(later, commitTime + 86400), 2 * kTree.size());
}

TEST_F(PackTest, AZipAloneHasNoStubAndNoTrailer) {
    for (const auto &[name, content] : kTree)
        WriteBytes(work_ / "tree" / name, content);
    PackZip((work_ / "plain.zip").string(), (work_ / "tree").string(), {kTree[0].first});
    const std::string zip = ReadBytes(work_ / "plain.zip");
    EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
    ASSERT_GE(zip.size(), 22u);
    EXPECT_EQ(zip.substr(zip.size() - 22, 4), "PK\x05\x06");
    EXPECT_NE(zip.find(kTree[0].second), std::string::npos);
    EXPECT_EQ(zip.find(kTree[1].second), std::string::npos);
}

TEST_F(PackTest, TheListHasOneNamePerLineWhateverTheLineEnds) {
    WriteBytes(work_ / "list", "# the suite\nKestrova.exe\r\nFrontend/a.dll\n\nviewer.exe");
    const std::vector<std::string> expected = {"Kestrova.exe", "Frontend/a.dll", "viewer.exe"};
    EXPECT_EQ(ReadNameList((work_ / "list").string()), expected);
    EXPECT_THROW(ReadNameList((work_ / "nolist").string()), ArchiveError);
}

} // namespace
} // namespace archive_test
