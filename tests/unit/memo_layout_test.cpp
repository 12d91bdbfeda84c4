#include "platform/forms/Application.h"
#include "platform/forms/TextLayout.h"
#include <gtest/gtest.h>

namespace {

// Ten pixels a character, so widths read as character counts.
int TenPerCharacter(std::string_view text) { return int(text.size()) * 10; }

std::string Shown(const std::vector<TWrappedLine> &lines) {
    std::string text;
    for (const TWrappedLine &line : lines)
        text += "[" + line.Text + "]";
    return text;
}

struct WrapCase {
    const char *what;
    std::vector<std::string> lines;
    int width;
    const char *shown;
};

TEST(WrapLines, BreaksAtSpacesAndInsideWordsTooWideForALine) {
    const WrapCase cases[] = {
        {"no lines show nothing", {}, 100, ""},
        {"an empty line shows as one", {""}, 100, "[]"},
        {"a line that fits stays whole", {"one two"}, 100, "[one two]"},
        {"exactly the width fits", {"abcde fghij"}, 110, "[abcde fghij]"},
        {"the next word moves down", {"abcde fghij"}, 100, "[abcde ][fghij]"},
        {"spaces hang past the edge", {"abc      def"}, 60, "[abc      ][def]"},
        {"a wide word breaks between characters", {"abcdefghij"}, 40, "[abcd][efgh][ij]"},
        {"after a broken word the line goes on", {"abcdefg hi"}, 50, "[abcde][fg hi]"},
        {"leading spaces stay with their word", {"   ab cd"}, 50, "[   ab ][cd]"},
        {"a character wider than the line still shows", {"abc"}, 5, "[a][b][c]"},
        {"blank lines keep their place", {"a", "", "b"}, 100, "[a][][b]"},
        {"a line of spaces takes no room", {"        "}, 30, "[        ]"},
        // Greedy, as the system's edit control wraps: a line is never shortened to give the
        // next one company.
        {"each line takes every word that fits",
         {"It stays chosen until you click again."},
         310,
         "[It stays chosen until you click ][again.]"},
        {"a last word may stand alone", {"ab cd ef gh"}, 80, "[ab cd ef ][gh]"},
        {"the end of a broken word stands alone too", {"ab cdefghijkl"}, 50, "[ab ][cdefg][hijkl]"},
    };
    for (const WrapCase &test : cases)
        EXPECT_EQ(Shown(WrapLines(test.lines, test.width, TenPerCharacter)), test.shown)
            << test.what;
}

TEST(WrapLines, EachShownLineKnowsWhereItStartsInTheText) {
    const auto shown = WrapLines({"abcde fghij", "", "xy"}, 60, TenPerCharacter);
    ASSERT_EQ(shown.size(), 4u);
    const int starts[] = {0, 6, 13, 15}; // each line break counts as CR LF
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].Start, starts[i]) << i;
    EXPECT_EQ(JoinedLength({"abcde fghij", "", "xy"}), 17);
    EXPECT_EQ(JoinedLength({}), 0);
}

// Every character of the text is shown exactly once, whatever the width.
TEST(WrapLines, ShowsEveryCharacterOnceAtAnyWidth) {
    const std::vector<std::string> text{"The quick brown fox  jumps over", "", "a lazy dog."};
    for (int width : {-5, 0, 7, 10, 35, 80, 1000}) {
        std::string joined;
        int previousStart = -1;
        for (const TWrappedLine &line : WrapLines(text, width, TenPerCharacter)) {
            EXPECT_GT(line.Start, previousStart);
            previousStart = line.Start;
            joined += line.Text;
        }
        EXPECT_EQ(joined, text[0] + text[1] + text[2]) << width;
    }
}

// Letters of uneven widths, as a real font has them: 'i' narrow, 'm' and 'w' wide.
int UnevenWidths(std::string_view text) {
    int width = 0;
    for (char c : text)
        width += c == 'i' || c == 'l' ? 3 : c == 'm' || c == 'w' ? 13 : c == ' ' ? 4 : 8;
    return width;
}

// The rule as it reads: words are taken one by one while the line, without the spaces that end
// it, still fits; a line that takes no whole word is broken between characters.
std::vector<std::string> WrappedWordByWord(const std::string &line, int width) {
    std::vector<std::string> shown;
    for (size_t from = 0; from < line.size();) {
        size_t end = from;
        while (end < line.size()) {
            size_t next = line.find_first_not_of(' ', end);
            next = next == std::string::npos ? line.size() : line.find(' ', next);
            next = next == std::string::npos ? line.size() : line.find_first_not_of(' ', next);
            next = next == std::string::npos ? line.size() : next;
            std::string run = line.substr(from, next - from);
            run.erase(run.find_last_not_of(' ') + 1);
            if (UnevenWidths(run) > width) break;
            end = next;
        }
        if (end == from)
            for (end = from + 1;
                 end < line.size() &&
                 UnevenWidths(std::string_view(line).substr(from, end + 1 - from)) <= width;
                 ++end) {
            }
        shown.push_back(line.substr(from, end - from));
        from = end;
    }
    return shown;
}

TEST(WrapLines, FindsTheSameBreaksAsTakingWordByWord) {
    const std::string line = "Guess the  hidden code of four pegs in ten tries: a black peg "
                             "for each right colour in the right place, a white one for a right "
                             "colour elsewhere.   Mmmmmmmmmmmmmmmmmmmmmmmmm wiiiiiiiiiiiill ends";
    for (int width = -3; width <= 700; width += 7) {
        std::vector<std::string> shown;
        for (const TWrappedLine &wrapped : WrapLines({line}, width, UnevenWidths))
            shown.push_back(wrapped.Text);
        EXPECT_EQ(shown, WrappedWordByWord(line, width)) << width;
    }
}

struct PointCase {
    int x, y;
    int position;
};

TEST(TextPositionAt, FindsTheNearestCharacterEdge) {
    const auto shown = WrapLines({"abcde fghij", "xy"}, 60, TenPerCharacter);
    // Lines: "abcde " at 0, "fghij" at 6, "xy" at 13; 20 pixels apart.
    const PointCase cases[] = {
        {0, 0, 0},    {4, 5, 0},   {6, 5, 1},
        {200, 5, 5}, // past the end: before the hanging space
        {-10, 25, 6}, {24, 30, 8}, {26, 30, 9},
        {14, 45, 14}, {5, 90, 15}, // below the lines: the very end
        {3, -30, 0},
    };
    for (const PointCase &test : cases)
        EXPECT_EQ(TextPositionAt(shown, test.x, test.y, 20, TenPerCharacter), test.position)
            << test.x << "," << test.y;
    EXPECT_EQ(TextPositionAt({}, 10, 10, 20, TenPerCharacter), 0);
}

TEST(OffsetOnLine, MeasuresUpToThePlaceWithinTheLine) {
    const TWrappedLine line{6, "fghij"};
    EXPECT_EQ(OffsetOnLine(line, 6, TenPerCharacter), 0);
    EXPECT_EQ(OffsetOnLine(line, 8, TenPerCharacter), 20);
    EXPECT_EQ(OffsetOnLine(line, 2, TenPerCharacter), 0);
    EXPECT_EQ(OffsetOnLine(line, 40, TenPerCharacter), 50);
}

struct TextCase {
    const char *what;
    const char *text;
    int width;
    const char *shown;
};

std::string Bracketed(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += "[" + line + "]";
    return text;
}

TEST(WrapText, BreaksATextIntoItsShownLines) {
    const TextCase cases[] = {
        {"an empty text is one empty line", "", 100, "[]"},
        {"a text that fits stays whole", "one two", 100, "[one two]"},
        {"each kind of line end ends a line", "a\nb\r\nc\rd", 100, "[a][b][c][d]"},
        {"a break that ends the text leaves an empty line", "ab\n", 100, "[ab][]"},
        {"a wrapped line shows without the spaces that end it", "abcde   fghij", 100,
         "[abcde][fghij]"},
        {"a long path breaks between characters", "x: c:\\abcdefghij", 50,
         "[x:][c:\\ab][cdefg][hij]"},
    };
    for (const TextCase &test : cases)
        EXPECT_EQ(Bracketed(WrapText(test.text, test.width, TenPerCharacter)), test.shown)
            << test.what;
}

// With no screen the application measures half the character height a character: ten pixels
// in a 20-pixel font.
TEST(WrappingLabel, ShowsItsCaptionInLinesAtItsWidthAndTakesTheirHeight) {
    Application.Reset();
    TLabel label(nullptr);
    label.Font = MakeFont("MS Sans Serif", 20);
    label.SetBounds(0, 0, 100, 20);
    label.Caption = "Could not create ..\\..\\evil.t: its end marker is missing";
    EXPECT_EQ(Bracketed(label.ShownLines()), "[" + label.Caption + "]") << "no wrapping asked";
    EXPECT_EQ(label.ShownHeight(), 20);
    label.WordWrap = true;
    EXPECT_EQ(Bracketed(label.ShownLines()),
              "[Could not][create][..\\..\\evil][.t: its][end marker][is missing]");
    EXPECT_EQ(label.ShownHeight(), 6 * 20);
    label.Caption = "";
    EXPECT_EQ(label.ShownHeight(), 20) << "an empty label keeps the height of a line";
}

} // namespace
