#include "platform/forms/Application.h"
#include "platform/forms/Memo.h"
#include "platform/rtl/Exception.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>

namespace {

class MemoTest : public ::testing::Test {
  protected:
    MemoTest() {
        ResetApplication();
        memo.SetBounds(0, 0, 609, 100);
        memo.Font = MakeFont("Times New Roman", 16);
        memo.Border = false; // as the help reader's text pieces, the memos that wrap most
    }
    ~MemoTest() override { ResetApplication(); }

    // Loads the text into the memo from a file of the scratch folder.
    void Load(const std::string &text) {
        WriteText(scratch.Path() / "text.txt", text);
        memo.LoadFromFile("text.txt");
    }

    TScratchFolder scratch;
    TMemo memo{nullptr};
};

struct CountCase {
    const char *what;
    std::string text;
    int lines;
};

// The headless display gives a 16-pixel font 8 pixels a character; the memo wraps 605
// pixels inside its margins, so a shown line holds at most 75 characters.
TEST_F(MemoTest, CountsTheLinesItShows) {
    const std::string word = "abcdefghi "; // ten characters: seven fit a line
    const CountCase cases[] = {
        {"an empty text", "", 0},
        {"one line", "one", 1},
        {"a break at the end adds no line", "one\r\n", 1},
        {"a break at the end, lone LF", "one\n", 1},
        {"a break at the end, lone CR", "one\r", 1},
        {"every kind of break", "a\r\nb\rc\nd", 4},
        {"blank lines count", "a\r\n\r\n\r\nb", 4},
        {"75 characters fit", std::string(75, 'x'), 1},
        {"76 do not", std::string(76, 'x'), 2},
        {"a paragraph wraps at spaces",
         [&] {
             std::string text;
             for (int i = 0; i < 20; ++i)
                 text += word;
             return text;
         }(),
         3},
        {"a word wider than the memo", std::string(200, 'x') + "\r\nend", 4},
    };
    for (const CountCase &test : cases) {
        Load(test.text);
        EXPECT_EQ(memo.LineCount(), test.lines) << test.what;
    }
}

TEST_F(MemoTest, CountsAtItsOwnWidthAndFont) {
    Load(std::string(100, 'x'));
    EXPECT_EQ(memo.LineCount(), 2);
    memo.Width = 300; // 296 inside the margins: 37 characters
    EXPECT_EQ(memo.LineCount(), 3);
    memo.Font = MakeFont("Times New Roman", 8); // 4 pixels a character: 74 a line
    EXPECT_EQ(memo.LineCount(), 2);
    memo.WordWrap = false;
    memo.Width = 10;
    EXPECT_EQ(memo.LineCount(), 1);
}

// A memo is a white text field with a sunken frame, two pixels inside each edge, unless
// the program takes the border away; the text wraps inside the frame.
TEST_F(MemoTest, ABorderNarrowsTheTextByItsFrame) {
    TMemo plain{nullptr};
    EXPECT_EQ(plain.EffectiveColor(), clWindow);
    EXPECT_TRUE(plain.Border);
    Load(std::string(75, 'x'));
    EXPECT_EQ(memo.TextWidth(), 605);
    EXPECT_EQ(memo.LineCount(), 1);
    memo.Border = true;
    EXPECT_EQ(memo.TextWidth(), 601) << "75 characters take 600 pixels";
    EXPECT_EQ(memo.LineCount(), 1);
    memo.Width = 607;
    EXPECT_EQ(memo.LineCount(), 2);
    memo.Border = false;
    EXPECT_EQ(memo.LineCount(), 1);
}

TEST_F(MemoTest, LoadsTheTextUnchanged) {
    Load("  first line \t\r\nsecond\rthird\n\nfifth");
    const std::vector<std::string> expected{"  first line \t", "second", "third", "", "fifth"};
    EXPECT_EQ(memo.Lines, expected);
    EXPECT_EQ(memo.Text(), "  first line \t\r\nsecond\r\nthird\r\n\r\nfifth");
}

TEST_F(MemoTest, AMissingFileLeavesTheMemoAsItWas) {
    Load("kept");
    try {
        memo.LoadFromFile("pegwyn/none.txt");
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), "Cannot open file pegwyn/none.txt");
    }
    EXPECT_EQ(memo.Lines, std::vector<std::string>{"kept"});
}

// The capacity counts the text as the memo holds it, each line break as CR LF.
TEST_F(MemoTest, RefusesATextBeyondItsCapacity) {
    Load(std::string(TMemo::Capacity, 'x'));
    EXPECT_EQ(memo.Text().size(), size_t(TMemo::Capacity));
    const std::string tooLong[] = {std::string(TMemo::Capacity + 1, 'x'),
                                   std::string(TMemo::Capacity - 2, 'x') + "\nab"};
    for (const std::string &text : tooLong) {
        try {
            Load(text);
            FAIL() << "no error for " << text.size() << " characters";
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), "Text exceeds memo capacity");
        }
        EXPECT_EQ(memo.Lines.size(), 1u) << "the memo keeps its text";
        EXPECT_EQ(memo.Lines[0].size(), size_t(TMemo::Capacity));
    }
}

std::string Repeated(const std::string &piece, int times, const std::string &end) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text + end;
}

// A text of the whole capacity shows whole, in order, every shown line within the memo's
// width, whatever its shape. At 75 characters a line: an unbroken run takes 437 lines (436 of
// 75 and one of 67); 4,096 words of seven letters take nine to a line (71 characters; ten
// would take 79), 456 lines; a word before the run shows alone on its line.
TEST_F(MemoTest, ShowsATextOfItsWholeCapacityInAnyShape) {
    const CountCase cases[] = {
        {"one unbroken run", std::string(TMemo::Capacity, 'y'), 437},
        {"one long paragraph", Repeated("abcdefg ", 4095, "abcdefg"), 456},
        {"a short word, then the run", "a " + std::string(TMemo::Capacity - 2, 'y'), 1 + 437},
        {"many short lines", Repeated("y\r\n", 10922, "y"), 10923},
        {"many empty lines", Repeated("\r\n", 16383, "y"), 16384},
    };
    const TMeasureText measure = DisplayMeasure(memo.EffectiveFont());
    for (const CountCase &test : cases) {
        ASSERT_EQ(test.text.size(), size_t(TMemo::Capacity)) << test.what;
        Load(test.text);
        const std::string text = memo.Text();
        std::string shown;
        for (const TWrappedLine &line : memo.ShownLines()) {
            EXPECT_LE(measure(line.Text.substr(0, line.Text.find_last_not_of(' ') + 1)),
                      memo.TextWidth())
                << test.what << ": " << line.Start;
            EXPECT_EQ(text.compare(size_t(line.Start), line.Text.size(), line.Text), 0)
                << test.what << ": " << line.Start;
            shown += line.Text;
        }
        std::string withoutBreaks = text;
        std::erase_if(withoutBreaks, [](char c) { return c == '\r' || c == '\n'; });
        EXPECT_EQ(shown, withoutBreaks) << test.what;
        EXPECT_EQ(memo.LineCount(), test.lines) << test.what;
    }
}

TEST_F(MemoTest, SelectsWithoutChangingTheText) {
    Load("abc\r\ndef");
    memo.MoveCaret(2, false);
    memo.MoveCaret(6, true);
    EXPECT_EQ(memo.SelStart(), 2);
    EXPECT_EQ(memo.SelLength(), 4);
    EXPECT_EQ(memo.SelText(), "c\r\nd");
    memo.MoveCaret(0, true); // back past the anchor
    EXPECT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.SelText(), "ab");
    memo.MoveCaret(99, false);
    EXPECT_EQ(memo.CaretPosition, 8) << "kept within the text";
    EXPECT_EQ(memo.SelLength(), 0);
    EXPECT_EQ(memo.Text(), "abc\r\ndef");
    memo.Clear();
    EXPECT_EQ(memo.LineCount(), 0);
    EXPECT_EQ(memo.CaretPosition, 0);
}

struct KeyCase {
    const char *what;
    int caret;
    TMemoKey key;
    int after;
};

// "abc" and "def" are the text's lines; 100 x's wrap after 75 of them, 8 pixels each.
TEST_F(MemoTest, MovesTheCaretAsEachKeyMovesIt) {
    const std::string twoLines = "abc\r\ndef", wrapped = std::string(100, 'x');
    const std::pair<std::string, std::vector<KeyCase>> texts[] = {
        {twoLines,
         {{"Right steps over a line break whole", 3, TMemoKey::Right, 5},
          {"Left steps back over it whole", 5, TMemoKey::Left, 3},
          {"Left inside a line", 2, TMemoKey::Left, 1},
          {"Left at the start stays", 0, TMemoKey::Left, 0},
          {"Right at the end stays", 8, TMemoKey::Right, 8},
          {"Home goes to the start of the caret's line", 7, TMemoKey::Home, 5},
          {"End goes to its end, before the break", 1, TMemoKey::End, 3},
          {"Up keeps the distance from the left edge", 7, TMemoKey::Up, 2},
          {"Down keeps it too", 1, TMemoKey::Down, 6},
          {"Up on the first line stays", 2, TMemoKey::Up, 2},
          {"Down on the last line goes to the end", 6, TMemoKey::Down, 8}}},
        {wrapped,
         {{"Down onto the wrapped rest of the line", 10, TMemoKey::Down, 85},
          {"Down past a wrapped line's end takes its end", 70, TMemoKey::Down, 100},
          {"Up from the wrapped rest", 90, TMemoKey::Up, 15},
          {"Home on the wrapped rest", 80, TMemoKey::Home, 75},
          {"End on the first shown line", 10, TMemoKey::End, 75}}},
    };
    for (const auto &[text, cases] : texts) {
        Load(text);
        for (const KeyCase &test : cases) {
            memo.MoveCaret(test.caret, false);
            memo.PressKey(test.key, false);
            EXPECT_EQ(memo.CaretPosition, test.after) << test.what;
            EXPECT_EQ(memo.SelLength(), 0) << test.what << ": nothing selected";
        }
    }
}

TEST_F(MemoTest, ExtendsTheSelectionWithShiftAndSelectsAll) {
    Load("abc\r\ndef");
    memo.MoveCaret(1, false);
    memo.PressKey(TMemoKey::Right, true);
    memo.PressKey(TMemoKey::Down, true);
    EXPECT_EQ(memo.SelText(), "bc\r\nde");
    memo.PressKey(TMemoKey::Home, false);
    EXPECT_EQ(memo.SelLength(), 0) << "a key without Shift drops the selection";
    memo.PressKey(TMemoKey::SelectAll, false);
    EXPECT_EQ(memo.SelText(), memo.Text());
    EXPECT_EQ(memo.CaretPosition, 8);
}

TEST_F(MemoTest, CopiesTheSelectionAndNothingWithoutOne) {
    Load("abc\r\ndef");
    memo.MoveCaret(4, false);
    memo.PressKey(TMemoKey::Copy, false);
    EXPECT_TRUE(CopiedTexts().empty()) << "nothing selected, nothing copied";
    memo.MoveCaret(2, true);
    memo.PressKey(TMemoKey::Copy, false);
    ASSERT_EQ(CopiedTexts().size(), 1u);
    EXPECT_EQ(CopiedTexts()[0], "c\r");
    EXPECT_EQ(memo.Text(), "abc\r\ndef") << "copying changes nothing";
}

// Where the display draws the caret and the selection, and where a click puts the caret.
TEST_F(MemoTest, PlacesTheCaretAndTheSelectionOnTheShownLines) {
    Load(std::string(100, 'x'));
    memo.MoveCaret(80, false);
    EXPECT_EQ(memo.CaretPlace().Line, 1u);
    EXPECT_EQ(memo.CaretPlace().Offset, 5 * 8);
    memo.MoveCaret(70, true);
    const std::vector<TWrappedLine> shown = memo.ShownLines();
    const std::optional<TLinePart> first = memo.SelectionOn(shown[0]);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->From, 70u);
    EXPECT_EQ(first->To, 75u);
    EXPECT_EQ(first->Left, 70 * 8);
    EXPECT_EQ(first->Right, 75 * 8);
    const std::optional<TLinePart> second = memo.SelectionOn(shown[1]);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->From, 0u);
    EXPECT_EQ(second->To, 5u);
    memo.MoveCaret(3, false);
    EXPECT_FALSE(memo.SelectionOn(shown[1]).has_value()) << "no selection, no part";
    const int pitch = memo.LinePitch();
    EXPECT_EQ(memo.PositionAt(3 * 8 + 3, pitch + 2), 78) << "the nearer edge, second line";
    EXPECT_EQ(memo.PositionAt(3 * 8 + 5, 0), 4);
}

} // namespace
