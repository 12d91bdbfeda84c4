#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "tests/unit/os_test_folder.h"

namespace {

std::string Joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += "[" + line + "]";
    return text;
}

struct SplitCase {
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

class StringListTest : public OsTestFolder {};

TEST_F(StringListTest, LoadsAFileLineByLine) {
    MakeFile("ShInst.DAT", "Kestrova.exe\r\nPegwyn.exe\rviewer.exe");
    std::filesystem::current_path(root_);
    TStringList list;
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
