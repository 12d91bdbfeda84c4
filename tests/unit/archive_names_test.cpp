// What the suite archive program reads before any entry: the trailer that locates its zip,
// and the entry names it accepts.
#include "tests/unit/ArchiveTestSupport.h"

namespace archive_test {
namespace {

TEST(TrailerTest, ARangeEndingWhereTheTrailerBeginsIsFound) {
    const TrailerBytes trailer = EncodeTrailer({1000, 5000});
    const auto range = DecodeTrailer(trailer, 1000 + 5000 + kTrailerSize);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->offset, 1000u);
    EXPECT_EQ(range->size, 5000u);
}

TEST(TrailerTest, AnythingElseIsRefused) {
    struct Case {
        const char *label;
        PayloadRange range;
        uint64_t fileSize;
        int flippedByte; // -1 for none
    };
    const Case cases[] = {
        {"file one byte longer", {10, 20}, 10 + 20 + kTrailerSize + 1, -1},
        {"file one byte shorter", {10, 20}, 10 + 20 + kTrailerSize - 1, -1},
        {"file shorter than a trailer", {0, 0}, kTrailerSize - 1, -1},
        {"offset past the end", {100, 0}, 50, -1},
        {"sizes that wrap around", {UINT64_MAX, 2}, 1 + kTrailerSize, -1},
        {"first magic byte changed", {10, 20}, 10 + 20 + kTrailerSize, 16},
        {"version changed", {10, 20}, 10 + 20 + kTrailerSize, 23},
    };
    for (const auto &c : cases) {
        TrailerBytes trailer = EncodeTrailer(c.range);
        if (c.flippedByte >= 0) trailer[c.flippedByte] ^= 1;
        EXPECT_FALSE(DecodeTrailer(trailer, c.fileSize).has_value()) << c.label;
    }
}

TEST(EntryNameTest, OnlyPlainRelativeNamesAreSafe) {
    const std::pair<const char *, bool> cases[] = {
        {"viewer.exe", true},
        {"Frontend/kvfront.dll", true},
        {"a b/c..d/.hidden", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\x", false},
        {"c:x", false},
        {"line\nbreak", false},
        {".viewer.exe.part", false},
        {".VIEWER.EXE.PART", false},
        {"CON", false},
        {"Frontend/nul.txt", false},
        {"com1.log", false},
        {"x.", false},
        {"Frontend./a.txt", false},
        {"name ", false},
        {"a*b", false},
        {"what?", false},
        {"CONSOLE.txt", true},
    };
    for (const auto &[name, safe] : cases)
        EXPECT_EQ(IsSafeEntryName(name), safe) << name;
    EXPECT_FALSE(IsSafeEntryName(std::string(2000, 'a')));
}

TEST(EntryNameTest, TheMarkerIsTheTopLevelViewerInAnyCase) {
    const std::pair<const char *, bool> cases[] = {
        {"viewer.exe", true},      {"Viewer.EXE", true}, {"Viewer/viewer.exe", false},
        {"viewer.exe.bak", false}, {"viewer", false},
    };
    for (const auto &[name, marker] : cases)
        EXPECT_EQ(IsMarkerName(name), marker) << name;
}

TEST(EntryNameTest, PrintableNamesHideControlCharactersAndStayShort) {
    EXPECT_EQ(PrintableName("a\nb\x7f"), "a?b?");
    const std::string shown = PrintableName(std::string(500, 'x'));
    EXPECT_LT(shown.size(), 200u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}

} // namespace
} // namespace archive_test
