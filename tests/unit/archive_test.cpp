// Extraction by the suite archive program: what lands in the folder, in which order, and
// what a damaged or hostile archive leaves behind.
#include "tests/unit/ArchiveTestSupport.h"

namespace archive_test {
namespace {

using ExtractTest = ArchiveTest;

// True when nobody holds the file: the installer's copy, which opens it shared with nobody,
// would be able to open it.
bool NobodyHolds(const fs::path &path) {
    const os::FileHandle file = os::OpenForReading(path.string(), true);
    if (file == os::NoFile) return false;
    os::CloseFile(file);
    return true;
}

TEST_F(ExtractTest, EveryFileArrivesByteForByteInAFolderMadeForIt) {
    MakeProgram(kTree);
    const auto result = ExtractProgram();
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.filesWritten, 5);
    EXPECT_EQ(result.reason, "");
    for (const auto &[name, content] : kTree)
        EXPECT_EQ(ReadBytes(dest_ / name), content) << name;
    const std::set<std::string> expected = {"Kestrova.exe",     "viewer.exe", "Frontend",
                                            "Frontend/big.dat", "readme.txt", "empty.txt"};
    EXPECT_EQ(FilesIn(dest_), expected);
}

TEST_F(ExtractTest, TheMarkerComesLastOnceEveryOtherFileIsCompleteAndFree) {
    MakeProgram(kTree);
    std::vector<std::string> order;
    const auto result = ExtractProgram([&](const std::string &name) {
        order.push_back(name);
        if (name != kMarkerName) {
            EXPECT_FALSE(MarkerExists()) << "before " << name;
        }
        for (const auto &done : order) {
            const auto content = std::find_if(kTree.begin(), kTree.end(),
                                              [&](const auto &file) { return file.first == done; });
            EXPECT_EQ(ReadBytes(dest_ / done), content->second) << done;
            EXPECT_TRUE(NobodyHolds(dest_ / done)) << done;
        }
    });
    ASSERT_TRUE(result.ok) << result.reason;
    const std::vector<std::string> expected = {"Kestrova.exe", "Frontend/big.dat", "readme.txt",
                                               "empty.txt", "viewer.exe"};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(fs::exists(dest_ / kPartialMarkerName));
}

TEST_F(ExtractTest, AFlippedByteInAnyFileFailsTheExtractionWithoutAMarker) {
    for (const auto &[name, content] : kTree) {
        if (content.empty()) continue;
        SCOPED_TRACE(name);
        MakeProgram(kTree);
        std::string program = ReadBytes(Program());
        const size_t at = program.find(content);
        ASSERT_NE(at, std::string::npos);
        program[at + content.size() / 2] ^= 0x20;
        WriteProgram(program);
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find("CRC"), std::string::npos) << result.reason;
        EXPECT_FALSE(MarkerExists());
        EXPECT_FALSE(fs::exists(dest_ / kPartialMarkerName));
        fs::remove_all(dest_);
    }
}

TEST_F(ExtractTest, EntriesThatCouldLeaveTheFolderAreRefusedAndNothingLandsOutside) {
    const std::string absolute = (work_ / "outside" / "abs").string();
    const std::vector<ZipEntry> refused = {
        {"../escaped", "x"},
        {absolute, "x"},
        {"Frontend/../../escaped", "x"},
        {"link", "", kLinkType, (work_ / "outside").string()},
        {"device", "", kCharDeviceType},
        {"a\\..\\..\\escaped", "x"},
    };
    for (const auto &entry : refused) {
        SCOPED_TRACE(entry.name);
        WriteProgram(JoinProgram(MakeZip({{"viewer.exe", "v"}, entry, {"after.txt", "a"}})));
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find("may not be extracted"), std::string::npos) << result.reason;
        EXPECT_FALSE(MarkerExists());
        EXPECT_FALSE(fs::exists(work_ / "escaped"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(absolute)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(dest_ / "link")));
        fs::remove_all(dest_);
    }
}

// Names the target system cannot keep as written would fail, or be written as something else
// (a device, a name without its trailing dot), only after the files before them; every entry
// is judged before the first file is written.
TEST_F(ExtractTest, NamesTheTargetSystemCannotKeepAreRefusedBeforeAnyFileIsWritten) {
    const std::string tooDeep = std::string(259 - dest_.string().size(), 'x');
    const std::vector<std::string> refused = {"CON",       "Frontend/nul.txt", "x.",   "a*b",
                                              "trailing ", "Viewer/COM1.log",  tooDeep};
    for (const std::string &name : refused) {
        SCOPED_TRACE(name.substr(0, 20));
        WriteProgram(JoinProgram(MakeZip(
            {{"first.txt", "f"}, {"Frontend/second.txt", "s"}, {name, "x"}, {"viewer.exe", "v"}})));
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find("may not be extracted"), std::string::npos) << result.reason;
        EXPECT_FALSE(fs::exists(dest_ / "first.txt"));
        EXPECT_FALSE(fs::exists(dest_ / "Frontend"));
        EXPECT_FALSE(MarkerExists());
        fs::remove_all(dest_);
    }
}

TEST_F(ExtractTest, ALinkAlreadyInTheFolderIsNotFollowed) {
    const auto links = Links();
    if (!links) GTEST_SKIP() << kWhyNoLinks;
    WriteProgram(JoinProgram(MakeZip({{"Frontend/f.txt", "x"}, {"viewer.exe", "v"}})));
    const auto result = Extract(Program().string(), links->holder.string());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(fs::is_empty(links->outside));
    EXPECT_FALSE(fs::exists(links->holder / kMarkerName));
}

TEST_F(ExtractTest, AScratchFolderThatIsALinkIsRefusedAndNothingLandsOutside) {
    const auto links = Links();
    if (!links) GTEST_SKIP() << kWhyNoLinks;
    WriteBytes(links->outside / "viewer.exe", "stale");
    WriteProgram(JoinProgram(MakeZip({{"readme.txt", "x"}, {"viewer.exe", "v"}})));
    const auto result = Extract(Program().string(), links->link.string());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("a link lies on the way"), std::string::npos) << result.reason;
    EXPECT_EQ(ReadBytes(links->outside / "viewer.exe"), "stale");
    EXPECT_FALSE(fs::exists(links->outside / "readme.txt"));
}

TEST_F(ExtractTest, FolderEntriesAreMadeAndFilesGoIntoThem) {
    WriteProgram(JoinProgram(
        MakeZip({{"Pegwyn/", "", kFolderType}, {"Pegwyn/col1.bmp", "BM"}, {"viewer.exe", "v"}})));
    const auto result = ExtractProgram();
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.filesWritten, 2);
    EXPECT_EQ(ReadBytes(dest_ / "Pegwyn" / "col1.bmp"), "BM");
}

TEST_F(ExtractTest, AnArchiveWithoutOneMarkerOrWithANameTwiceFailsWithoutAMarker) {
    struct Case {
        std::vector<ZipEntry> entries;
        std::string reason;
        std::set<std::string> filesLeft;
    };
    const std::vector<Case> cases = {
        {{{"a.txt", "a"}, {"b.txt", "b"}}, "holds no viewer.exe", {"a.txt", "b.txt"}},
        // names that the target system takes for one file would overwrite each other; they
        // are found before any file is written
        {{{"viewer.exe", "1"}, {"a.txt", "a"}, {"VIEWER.EXE", "2"}},
         "holds \"VIEWER.EXE\" twice",
         {}},
        {{{"col1.bmp", "1"}, {"COL1.BMP", "2"}, {"viewer.exe", "v"}},
         "holds \"COL1.BMP\" twice",
         {}},
    };
    for (const auto &[entries, reason, filesLeft] : cases) {
        SCOPED_TRACE(reason);
        WriteProgram(JoinProgram(MakeZip(entries)));
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find(reason), std::string::npos) << result.reason;
        EXPECT_EQ(result.filesWritten, static_cast<int>(filesLeft.size()));
        EXPECT_EQ(FilesIn(dest_), filesLeft);
        fs::remove_all(dest_);
    }
}

TEST_F(ExtractTest, AProgramCutShortOrWithoutTrailerIsRefusedAndAnOldMarkerRemoved) {
    MakeProgram(kTree);
    const std::string whole = ReadBytes(Program());
    const std::string zip = whole.substr(kStub.size(), whole.size() - kStub.size() - kTrailerSize);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"the stub alone", kStub},
        {"an empty file", ""},
        {"the zip without trailer", zip},
        {"last byte missing", whole.substr(0, whole.size() - 1)},
        {"cut in the middle", whole.substr(0, whole.size() / 2)},
        {"trailer behind half the zip", JoinProgram(zip.substr(0, zip.size() / 2))},
        {"trailer behind the zip's first half and end",
         JoinProgram(zip.substr(0, zip.size() / 3) + zip.substr(zip.size() / 2))},
    };
    for (const auto &[label, bytes] : cases) {
        SCOPED_TRACE(label);
        WriteBytes(dest_ / kMarkerName, "left by an earlier run");
        WriteProgram(bytes);
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_FALSE(MarkerExists());
    }
}

TEST_F(ExtractTest, AFileHeldByAnotherProgramFailsTheExtraction) {
    MakeProgram(kTree);
    WriteBytes(dest_ / "readme.txt", "held");
    // A reader's hold binds every later open, this program's own included.
    const os::FileHandle holder = os::OpenForReading((dest_ / "readme.txt").string(), false);
    ASSERT_NE(holder, os::NoFile);
    const auto result = ExtractProgram();
    os::CloseFile(holder);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("readme.txt"), std::string::npos) << result.reason;
    EXPECT_EQ(ReadBytes(dest_ / "readme.txt"), "held");
    EXPECT_FALSE(MarkerExists());
}

TEST_F(ExtractTest, AMissingArchiveFileIsReported) {
    const auto result = ExtractProgram();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("could not be opened"), std::string::npos) << result.reason;
}

// Files are written two at a time, but the error shown is the one of the first entry in the
// archive that fails while written. An entry that may not be extracted is found before any
// file is written, wherever it stands.
TEST_F(ExtractTest, OfSeveralFailingEntriesTheEarliestIsReported) {
    const std::string first = RandomBytes(300000, 1), second = RandomBytes(200000, 2);
    struct Case {
        std::vector<ZipEntry> entries;
        std::vector<std::string> damaged;
        const char *reason;
    };
    const Case cases[] = {
        {{{"first.dat", first}, {"../escaped", "x"}, {"viewer.exe", "v"}},
         {first},
         "may not be extracted: \"../escaped\""},
        {{{"first.dat", first}, {"second.dat", second}, {"viewer.exe", "v"}},
         {first, second},
         "bad CRC in \"first.dat\""},
        {{{"first.dat", first}, {"second.dat", second}, {"viewer.exe", "v"}},
         {second},
         "bad CRC in \"second.dat\""},
        {{{"../escaped", "x"}, {"second.dat", second}, {"viewer.exe", "v"}},
         {second},
         "may not be extracted: \"../escaped\""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.reason);
        std::string program = JoinProgram(MakeZip(test.entries));
        for (const std::string &content : test.damaged)
            program[program.find(content) + content.size() / 2] ^= 0x20;
        WriteProgram(program);
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find(test.reason), std::string::npos) << result.reason;
        EXPECT_FALSE(MarkerExists());
        EXPECT_FALSE(fs::exists(dest_ / kPartialMarkerName));
        fs::remove_all(dest_);
    }
}

} // namespace
} // namespace archive_test
