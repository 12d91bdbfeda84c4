/*
 * Checks how text is cut into lines: whole, in pieces, under limits, and then read from files into
 * a string list. The splitting cases render the entries as one bracketed string, so a single
 * comparison covers their number, order and content. The file cases run in the scratch folder,
 * whose teardown puts back the current folder that two of them change. The last case needs no file
 * and covers indexes outside the list.
 */
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "tests/unit/TestSupport.h"
#include "tests/unit/os_test_folder.h"

namespace {

// The brackets keep no entries apart from one empty entry: the first gives "", the second "[]".
std::string Joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += "[" + line + "]";
    return text;
}

struct SplitCase {
    // A std::string, so that a case can hold a NUL. Such a case passes its length, 7 for "ab",
    // NUL, "cd", LF and "e"; built from the literal alone it would end at the NUL.
    std::string text;
    const char *lines;
};

TEST(SplitTextLines, BreaksAtEveryKindOfLineEnd) {
    const SplitCase cases[] = {
        {"a\r\nb\r\nc\r\n", "[a][b][c]"},
        {"a\rb\rc\r", "[a][b][c]"},
        {"a\nb\nc\n", "[a][b][c]"},
        {"a\r\nb\rc\n", "[a][b][c]"}, // mixed
        {"a\n\rb", "[a][][b]"},       // LF CR is two breaks
        {"a\r\r\nb", "[a][][b]"},     // CR, then CR LF
        {"a\r\n\r\nb", "[a][][b]"},   // a blank line is an empty entry
        {"last", "[last]"},           // no break at the end still counts
        {"a\n", "[a]"},               // a break at the end adds no empty line
        {"\n", "[]"},
        {"\r\n\r\n", "[][]"},
        {"", ""},
        {std::string("ab\0cd\ne", 7), "[ab]"}, // a NUL ends the text
        {std::string("\0a", 2), ""},
        {"  spaced name.exe \t", "[  spaced name.exe \t]"}, // kept whole
    };
    for (const SplitCase &test : cases)
        EXPECT_EQ(Joined(SplitTextLines(test.text)), test.lines)
            << testing::PrintToString(test.text);
}

// Text handed over in pieces splits as the whole text does, wherever the pieces break, a CR LF
// pair among them.
TEST(LineSplitter, PiecesSplitAsTheWholeText) {
    const std::string text = std::string("a\r\nbb\rccc\n\r\ndd\r\n\r\ne\0f", 21);
    // Both ends are included, so either piece may be empty. Cut 2 parts the first CR from its LF;
    // cut 20 leaves the NUL at the end of the first piece, and the "f" of the second must still be
    // dropped.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        TLineSplitter splitter;
        splitter.Take(std::string_view(text).substr(0, cut));
        splitter.Take(std::string_view(text).substr(cut));
        EXPECT_EQ(Joined(splitter.Finish()), Joined(SplitTextLines(text))) << "cut at " << cut;
    }
}

// The limits are the number of lines, then the length of a line. wantsMore is what Take should
// return: false once further text is of no use.
struct LimitCase {
    const char *what;
    TLineLimits limits;
    std::string text;
    const char *lines;
    bool wantsMore;
};

TEST(LineSplitter, StopsTakingTextAtItsLimits) {
    // An overlong line keeps one character beyond the limit: with 3 allowed, "abcdef" gives
    // "abcd", which tells it from a line of exactly 3.
    const LimitCase cases[] = {
        {"fewer lines than the limit", {3, 10}, "a\nb\n", "[a][b]", true},
        {"the limit reached", {2, 10}, "a\nb\nc\nd", "[a][b]", false},
        {"a line of exactly the length", {5, 3}, "abc\nd", "[abc][d]", true},
        {"a line longer than allowed", {5, 3}, "abcdef\ng", "[abcd]", false},
        {"a NUL", {5, 10}, std::string("a\nb\0c\n", 6), "[a][b]", false},
        {"no lines wanted", {0, 10}, "a\nb\n", "", false},
    };
    for (const LimitCase &test : cases) {
        TLineSplitter splitter(test.limits);
        EXPECT_EQ(splitter.Take(test.text), test.wantsMore) << test.what;
        EXPECT_EQ(Joined(splitter.Finish()), test.lines) << test.what;
    }
}

// Named apart from the StringList suite below, because GoogleTest lets no suite mix TEST with
// TEST_F.
class StringListTest : public OsTestFolder {};

// A file that goes on far beyond what is wanted is read only about as far as it is used.
TEST_F(StringListTest, AFileIsReadNoFurtherThanItsLimitsLetTheLinesGo) {
    if (BytesReadSoFar() < 0) GTEST_SKIP() << "this system keeps no count of the bytes read";
    // 16 MiB, far above the 64 KiB allowed below, so reading the whole file would fail the test.
    const std::string huge(16 << 20, 'x');
    struct Case {
        const char *what;
        std::string text;
        size_t lines;
    };
    const Case cases[] = {
        {"a huge tail after the lines wanted", "one\r\ntwo\r\n" + huge, 2},
        {"a huge line", "one\r\n" + huge + "\r\nthree", 2},
    };
    for (const Case &test : cases) {
        MakeFile("big.txt", test.text);
        TStringList list;
        // The count is a running total, so only the difference across the load matters.
        const int64_t before = BytesReadSoFar();
        list.LoadFromFile(At("big.txt"), {2, 255});
        EXPECT_LT(BytesReadSoFar() - before, 64 << 10) << test.what;
        ASSERT_EQ(list.Count(), int(test.lines)) << test.what;
        EXPECT_EQ(list.Strings(0), "one") << test.what;
        // 255 and the one character kept beyond it; the count asserted above keeps this index in
        // range.
        EXPECT_LE(list.Strings(1).size(), 256u) << test.what;
    }
}

TEST_F(StringListTest, LoadsAFileLineByLine) {
    MakeFile("ShInst.DAT", "Kestrova.exe\r\nPegwyn.exe\rviewer.exe");
    std::filesystem::current_path(root_);
    TStringList list;
    // Loading replaces what the list held: the count below is 3, not 4.
    list.Add("left over");
    list.LoadFromFile("ShInst.DAT");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), "Kestrova.exe");
    EXPECT_EQ(list.Strings(2), "viewer.exe");
}

TEST_F(StringListTest, AnEmptyFileHasNoLines) {
    MakeFile("empty.txt");
    TStringList list;
    list.LoadFromFile(At("empty.txt"));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(StringListTest, AMissingFileIsNamedAsPassed) {
    // The folder is fresh, so the name is missing there. The message must carry the bare name, not
    // a full path.
    std::filesystem::current_path(root_);
    TStringList list;
    try {
        list.LoadFromFile("ShInst.DAT");
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), "Cannot open file ShInst.DAT");
    }
}

TEST(StringList, AnIndexOutsideTheListIsAnError) {
    TStringList list;
    list.Add("one");
    list.Add("two");
    EXPECT_EQ(list.Strings(1), "two");
    // Just below the range, equal to the count, and far beyond it.
    for (int index : {-1, 2, 40}) {
        try {
            list.Strings(index);
            FAIL() << "no error for " << index;
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), "List index out of bounds");
        }
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.Strings(0), Exception);
}

} // namespace
