#include "platform/graphics/Bmp.h"
#include "tests/unit/GameFixture.h"

namespace {

// The help files the test writes before the game starts: a title picture 60 pixels high,
// a first text of five lines, an illustration 30 high and a second text of two lines.
struct THelpFixture {
    TBitmap title{100, 60, clRed};
    std::string firstText = "one\r\ntwo\r\nthree\r\nfour\r\nfive";
    TBitmap illustration{40, 30, clBlue};
    std::string secondText = "six\r\nseven";
};

class HelpReader : public GameTest {
  protected:
    void WriteHelp(const THelpFixture &help) {
        WriteBmpFile(Folder() / "pgwtite.bmp", help.title);
        WriteText(Folder() / "pgwntxt1.txt", help.firstText);
        WriteBmpFile(Folder() / "pgwhlp1.bmp", help.illustration);
        WriteText(Folder() / "pgwntxt2.txt", help.secondText);
    }
    std::filesystem::path Folder() const { return scratch.Path() / "Pegwyn"; }

    struct TPlace {
        int left, top, width, height;
        bool operator==(const TPlace &) const = default;
    };
    static TPlace PlaceOf(const TControl &control) {
        return {control.Left, control.Top, control.Width, control.Height};
    }
};

TEST_F(HelpReader, StacksThePiecesOneUnderTheOther) {
    WriteHelp({});
    StartGame();
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(PlaceOf(Helpful->Memo1), (TPlace{0, 0, 609, 0}));
    EXPECT_EQ(PlaceOf(Helpful->Image1), (TPlace{16, 0, 100, 60}));
    EXPECT_EQ(PlaceOf(Helpful->Memo2), (TPlace{0, 60, 609, 90}));
    EXPECT_EQ(PlaceOf(Helpful->Image2), (TPlace{160, 150, 40, 30}));
    EXPECT_EQ(PlaceOf(Helpful->Memo3), (TPlace{0, 180, 609, 36}));
    EXPECT_EQ(Helpful->Memo2.Lines.size(), 5u);
    EXPECT_EQ(Helpful->Memo3.Lines, (std::vector<std::string>{"six", "seven"}));
    EXPECT_EQ(Helpful->Image2.Picture.Bitmap().Pixel(0, 0), clBlue);
    EXPECT_EQ(Helpful->ScrollBox1.VertRange(), 216) << "the content ends at the second text";
    EXPECT_FALSE(Helpful->Visible()) << "created hidden";
}

struct TextCase {
    const char *what;
    std::string firstText;
    int height; // of Memo2, 18 pixels a line
};

TEST_F(HelpReader, MakesEachTextExactlyAsHighAsItsShownLines) {
    std::string paragraph; // 20 words of ten characters; seven fit a 609-pixel line
    for (int i = 0; i < 20; ++i)
        paragraph += "abcdefghi ";
    const TextCase cases[] = {
        {"an empty text", "", 0},
        {"one line", "one", 18},
        {"a trailing line break adds nothing", "one\r\ntwo\r\n", 36},
        {"the same text without it", "one\r\ntwo", 36},
        {"a blank line in the middle counts", "one\n\ntwo", 54},
        {"a paragraph wider than the piece", paragraph, 54},
        {"a paragraph and a short line", paragraph + "\rend", 72},
    };
    for (const TextCase &test : cases) {
        THelpFixture help;
        help.firstText = test.firstText;
        WriteHelp(help);
        StartGame();
        EXPECT_EQ(Helpful->Memo2.Top, 60) << test.what;
        EXPECT_EQ(Helpful->Memo2.Height, test.height) << test.what;
        EXPECT_EQ(Helpful->Image2.Top, 60 + test.height) << test.what;
        EXPECT_EQ(Helpful->Memo3.Top, 90 + test.height) << test.what;
    }
}

struct FailureCase {
    const char *file; // removed, or spoilt when it is a picture and `spoil` is set
    bool spoil;
    const char *message;
    int loadedPieces; // of title, first text, illustration, second text
};

// After a failure every piece keeps its place before layout: the stacking never ran. A
// picture loaded before the failure has its picture's size.
TEST_F(HelpReader, AFailingFileStopsTheLoadingAtItsStep) {
    const FailureCase cases[] = {
        {"pgwtite.bmp", false, "Cannot open file pegwyn/pgwtite.bmp.", 0},
        {"pgwtite.bmp", true, "Bitmap image is not valid.", 0},
        {"pgwntxt1.txt", false, "Cannot open file pegwyn/pgwntxt1.txt.", 1},
        {"pgwhlp1.bmp", true, "Bitmap image is not valid.", 2},
        {"pgwntxt2.txt", false, "Cannot open file pegwyn/pgwntxt2.txt.", 3},
    };
    for (const FailureCase &test : cases) {
        WriteHelp({});
        if (test.spoil)
            WriteText(Folder() / test.file, "BM not a picture");
        else
            std::filesystem::remove(Folder() / test.file);
        StartGame();
        ASSERT_EQ(ErrorBoxes().size(), 1u) << test.file;
        EXPECT_EQ(ErrorBoxes()[0].Text, test.message);
        EXPECT_EQ(ErrorBoxes()[0].Caption, "Pegwyn");
        EXPECT_TRUE(Form1->Visible()) << "the game still starts";
        const bool titleLoaded = test.loadedPieces >= 1,
                   illustrationLoaded = test.loadedPieces >= 3;
        EXPECT_EQ(Helpful->Memo2.Lines.size(), test.loadedPieces >= 2 ? 5u : 0u) << test.file;
        EXPECT_TRUE(Helpful->Memo3.Lines.empty()) << test.file;
        EXPECT_EQ(PlaceOf(Helpful->Memo1), (TPlace{0, 0, 609, 45})) << test.file;
        EXPECT_EQ(PlaceOf(Helpful->Image1),
                  (titleLoaded ? TPlace{16, 44, 100, 60} : TPlace{16, 44, 593, 105}))
            << test.file;
        EXPECT_EQ(PlaceOf(Helpful->Memo2), (TPlace{0, 148, 609, 101})) << test.file;
        EXPECT_EQ(PlaceOf(Helpful->Image2),
                  (illustrationLoaded ? TPlace{160, 252, 40, 30} : TPlace{160, 252, 397, 69}))
            << test.file;
        EXPECT_EQ(PlaceOf(Helpful->Memo3), (TPlace{0, 316, 609, 93})) << test.file;
    }
}

TEST_F(HelpReader, ATextBeyondTheMemoCapacityIsReported) {
    THelpFixture help;
    help.secondText = std::string(40000, 'x');
    WriteHelp(help);
    StartGame();
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0].Text, "Text exceeds memo capacity.");
    EXPECT_TRUE(Helpful->Memo3.Lines.empty());
    EXPECT_EQ(Helpful->Memo2.Top, 148) << "the stacking did not run";
}

TEST_F(HelpReader, KeepsItsContentAndScrollPlaceWhenClosedAndShownAgain) {
    THelpFixture help;
    for (int i = 0; i < 40; ++i)
        help.secondText += "\r\nline";
    WriteHelp(help);
    StartGame();
    Form1->Details1.Click();
    ASSERT_TRUE(Helpful->Visible());
    const int range = Helpful->ScrollBox1.VertRange();
    ASSERT_GT(range, Helpful->ScrollBox1.ClientHeight());
    Helpful->ScrollBox1.ScrollTo(range / 2);
    Helpful->Close();
    EXPECT_FALSE(Helpful->Visible());
    EXPECT_TRUE(Form1->Visible());
    Form1->Details1.Click();
    EXPECT_TRUE(Helpful->Visible());
    EXPECT_EQ(Helpful->ScrollBox1.VertScrollBar.Position, range / 2);
    EXPECT_EQ(Helpful->Memo3.Lines.size(), 42u);
    EXPECT_EQ(Helpful->Memo3.Top, 180);
}

TEST_F(HelpReader, IsLaidOutAsDesigned) {
    WriteHelp({});
    StartGame();
    EXPECT_EQ(Helpful->Caption, "Help Reader");
    EXPECT_EQ(Helpful->Left, 88);
    EXPECT_EQ(Helpful->Top, 97);
    EXPECT_EQ(Helpful->ClientWidth, 634);
    EXPECT_EQ(Helpful->ClientHeight, 423);
    EXPECT_EQ(Helpful->BorderStyle, TBorderStyle::bsSingle);
    EXPECT_EQ(Helpful->BorderIcons,
              (std::set<TBorderIcon>{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize}));
    EXPECT_EQ(Helpful->Font->Name, "MS Sans Serif");
    EXPECT_EQ(Helpful->Font->Height, -11);
    EXPECT_EQ(Helpful->Icon.Width(), 16);
    EXPECT_EQ(Helpful->Icon.Height(), 16);
    EXPECT_EQ(PlaceOf(Helpful->ScrollBox1), (TPlace{4, 4, 629, 417}));
    EXPECT_EQ(Helpful->ScrollBox1.EffectiveColor(), clWhite);
    EXPECT_TRUE(Helpful->ScrollBox1.Border);
    for (const TMemo *memo : {&Helpful->Memo1, &Helpful->Memo2, &Helpful->Memo3}) {
        const bool heading = memo == &Helpful->Memo1;
        EXPECT_EQ(memo->Font->Name, "Times New Roman");
        EXPECT_EQ(memo->Font->Height, -16);
        EXPECT_EQ(memo->Font->Color, clBlack);
        EXPECT_EQ(memo->Font->Bold, heading);
        EXPECT_EQ(memo->Font->Underline, heading);
        EXPECT_FALSE(memo->Border);
        EXPECT_TRUE(memo->ReadOnly);
        EXPECT_TRUE(memo->WordWrap);
        EXPECT_EQ(memo->Parent(), &Helpful->ScrollBox1);
    }
    EXPECT_TRUE(Helpful->Memo1.Lines.empty()) << "the heading piece is never loaded";
}

} // namespace
