/*
 * Runs the viewer and the front end in-process: a test lays out their files in a scratch install
 * folder, creates the windows, clicks buttons through the form objects and reads the results from
 * their fields. Errors are read from the list of error boxes. The viewer's files must be written
 * before its windows are created, since creation already opens the first file and reports a
 * missing one.
 */
#include "platform/forms/Application.h"
#include "suite/frontend/FrontEnd.h"
#include "suite/viewer/Viewer.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>

namespace {

// The application and the form pointers are global, so each test resets them before and after. The
// folder is a member: it is made before the constructor's body and removed after the destructor's,
// so both resets run while it exists.
class SuitePrograms : public ::testing::Test {
  protected:
    SuitePrograms() { ResetApplication(); }
    ~SuitePrograms() override { ResetApplication(); }
    TScratchFolder install;
};

TEST_F(SuitePrograms, TheViewerPagesThroughItsListBothWays) {
    // Listed names start from the install folder, not from Viewer, where the list lies. Without
    // the blank line the indexes are 0 for a.txt, 1 for the picture and 2 for c.txt.
    WriteText(install.Path() / "Viewer/vwfiles.txt", "a.txt\r\n\r\nFrontend\\b.bmp\r\nc.txt\r\n");
    WriteText(install.Path() / "a.txt", "first line\r\nsecond line\r\n");
    WriteBmpFile(install.Path() / "Frontend/b.bmp", TBitmap(3, 2, clRed));
    WriteText(install.Path() / "c.txt", "");
    WriteBmpFile(install.Path() / "Viewer/vwlogo.bmp", TBitmap(32, 32, clBlue));
    CreateViewerWindows("");
    ViewerForm->Show();
    ASSERT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(Application.Title, "Kestrova Viewer");
    ASSERT_EQ(ViewerForm->Files.size(), 3u) << "blank lines are no files";
    EXPECT_EQ(ViewerForm->FileLabel.Caption, "a.txt") << "it opens on the first listed file";
    EXPECT_EQ(ViewerForm->TextView.Lines, (std::vector<std::string>{"first line", "second line"}));
    EXPECT_EQ(ViewerForm->TextView.Height, 2 * ViewerForm->TextView.LinePitch())
        << "the text is as high as its lines, so the page scrolls through it";
    ViewerForm->NextButton.Click();
    EXPECT_EQ(ViewerForm->FileLabel.Caption, "Frontend\\b.bmp");
    EXPECT_TRUE(ViewerForm->PictureView.Visible());
    EXPECT_FALSE(ViewerForm->TextView.Visible());
    // The far corner of the 3 x 2 picture, so the bitmap must have been loaded in full size.
    EXPECT_EQ(ViewerForm->PictureView.Picture.Bitmap().Pixel(2, 1), clRed);
    // From index 1 the first click goes to 0 and the second wraps to 2.
    ViewerForm->PreviousButton.Click();
    ViewerForm->PreviousButton.Click();
    EXPECT_EQ(ViewerForm->FileLabel.Caption, "c.txt") << "paging wraps around";
    // The name is found whatever its case.
    ViewerForm->ShowFileNamed("FRONTEND\\B.BMP");
    EXPECT_EQ(ViewerForm->CurrentFile, 1);
}

TEST_F(SuitePrograms, TheViewerStartedWithAFileNameOpensOnThatFile) {
    WriteText(install.Path() / "Viewer/vwfiles.txt", "a.txt\r\nc.txt\r\n");
    WriteText(install.Path() / "a.txt", "first\r\n");
    WriteText(install.Path() / "c.txt", "third\r\n");
    WriteBmpFile(install.Path() / "Viewer/vwlogo.bmp", TBitmap(32, 32, clBlue));
    // Nothing calls Show here: the named file is opened during creation, at index 1 instead of the
    // usual 0.
    CreateViewerWindows("c.txt");
    ASSERT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(ViewerForm->CurrentFile, 1);
    EXPECT_EQ(ViewerForm->TextView.Lines, std::vector<std::string>{"third"});
}

TEST_F(SuitePrograms, TheViewerReportsAMissingFileAndStaysOpen) {
    // The list and the logo exist, which leaves gone.txt as the only absent file and one box to
    // expect.
    WriteText(install.Path() / "Viewer/vwfiles.txt", "gone.txt\r\n");
    WriteBmpFile(install.Path() / "Viewer/vwlogo.bmp", TBitmap(32, 32, clBlue));
    CreateViewerWindows("");
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0].Caption, "Kestrova Viewer");
    EXPECT_EQ(ErrorBoxes()[0].Text, "Cannot open file gone.txt.");
    EXPECT_FALSE(Application.Terminated());
}

// Tips count from 1 and a number below 10 gets a leading zero, so tip 3 is tip03.txt. Each text
// holds its own number, which shows which tip is on screen.
TEST_F(SuitePrograms, TheFrontEndCyclesThroughItsTips) {
    // Each text starts as a string, not a literal: gcc 12's i686 build warns of an overlap
    // (-Wrestrict) in the literal's insertion before a string, which cannot happen.
    for (int tip = 1; tip <= TFrontEnd::TipCount; ++tip)
        WriteText(install.Path() / "Frontend" /
                      ("tip" + std::string(tip < 10 ? "0" : "") + std::to_string(tip) + ".txt"),
                  std::string("tip number ") + std::to_string(tip) + "\r\n");
    for (const char *name : {"kvtitle", "btnpeg", "btnview", "btnread", "btnorder", "btnexit"})
        WriteBmpFile(install.Path() / "Frontend" / (std::string(name) + ".bmp"),
                     TBitmap(32, 32, clSilver));
    CreateFrontEndWindows();
    FrontEnd->Show();
    ASSERT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(Application.Title, "Kestrova");
    EXPECT_EQ(FrontEnd->TipText.Lines, std::vector<std::string>{"tip number 1"});
    FrontEnd->NextTipButton.Click();
    EXPECT_EQ(FrontEnd->TipText.Lines, std::vector<std::string>{"tip number 2"});
    // One click came before, so these make a full round. With 5 tips, the four clicks from tip 2
    // would pass 3, 4 and 5 and return to 1.
    for (int i = 1; i < TFrontEnd::TipCount; ++i)
        FrontEnd->NextTipButton.Click();
    EXPECT_EQ(FrontEnd->TipText.Lines, std::vector<std::string>{"tip number 1"});
    EXPECT_EQ(FrontEnd->TitleImage.Width, 32) << "the title takes its picture's size";
}

TEST_F(SuitePrograms, TheFrontEndSaysWhenAProgramIsMissing) {
    CreateFrontEndWindows();
    // No files were written, so boxes raised during creation are left out of the count. Show and
    // the click together must then add exactly one.
    const size_t before = ErrorBoxes().size();
    FrontEnd->Show();
    FrontEnd->PegwynButton.Click();
    ASSERT_EQ(ErrorBoxes().size(), before + 1);
    EXPECT_EQ(ErrorBoxes().back().Caption, "Kestrova");
    EXPECT_EQ(ErrorBoxes().back().Text, "Cannot open file Pegwyn.exe.");
}

} // namespace
