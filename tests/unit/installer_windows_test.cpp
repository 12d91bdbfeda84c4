#include "tests/unit/InstallerFixture.h"

namespace installer_test {
namespace {

using InstallerWindows = InstallerTest;

TEST_F(InstallerWindows, StartUpCreatesTheFiveWindowsAndShowsOnlyTheDestination) {
    StartInstaller();
    EXPECT_EQ(Application.Title, "Kestrova Installer");
    const std::vector<TForm *> created = {shstart, Form2, shmess, Form4, shend};
    ASSERT_EQ(Application.Forms().size(), created.size());
    for (size_t i = 0; i < created.size(); ++i)
        EXPECT_EQ(Application.Forms()[i].get(), created[i]) << "window " << i;
    EXPECT_EQ(Application.MainForm(), shstart);
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"Kestrova Installation"});
    EXPECT_EQ(Application.ActiveForm(), shstart);
    EXPECT_EQ(SourceFolder, OnDrive('c', "dist")) << "the start folder, in the platform's form";
    EXPECT_EQ(PassedChecks, 0);
}

TEST_F(InstallerWindows, EachWindowHasItsDialogFramePlaceAndSize) {
    StartInstaller();
    struct Frame {
        TForm *form;
        const char *caption;
        int width, height, left, top;
        bool closeBox;
    };
    const Frame frames[] = {
        {shstart, "Kestrova Installation", 286, 216, 115, 63, true},
        {Form2, "Error...", 294, 81, 151, 94, true},
        {shmess, "Installing...", 347, 139, 80, 105, false},
        {Form4, "Progress...", 267, 79, 144, 127, false},
        {shend, "Installation Complete!", 354, 178, 108, 83, false},
    };
    for (const Frame &frame : frames) {
        SCOPED_TRACE(frame.caption);
        EXPECT_EQ(frame.form->Caption, frame.caption);
        EXPECT_EQ(frame.form->ClientWidth, frame.width);
        EXPECT_EQ(frame.form->ClientHeight, frame.height);
        EXPECT_EQ(frame.form->Left, frame.left);
        EXPECT_EQ(frame.form->Top, frame.top);
        EXPECT_EQ(frame.form->BorderStyle, TBorderStyle::bsDialog);
        EXPECT_EQ(frame.form->HasCloseBox(), frame.closeBox);
        EXPECT_FALSE(frame.form->BorderIcons.count(TBorderIcon::biMinimize));
        EXPECT_FALSE(frame.form->BorderIcons.count(TBorderIcon::biMaximize));
        EXPECT_EQ(frame.form->EffectiveFont().Name, "MS Sans Serif");
        EXPECT_EQ(frame.form->EffectiveFont().PixelHeight(), 11) << "8 points";
    }
}

// Width and height 0 stand for a label that takes the size of its text.
struct Place {
    TControl *control;
    int left, top, width, height;
};

void ExpectPlaces(const std::vector<Place> &places) {
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        const TControl &control = *places[i].control;
        EXPECT_EQ(control.Left, places[i].left);
        EXPECT_EQ(control.Top, places[i].top);
        if (places[i].width) {
            EXPECT_EQ(control.Width, places[i].width);
        }
        if (places[i].height) {
            EXPECT_EQ(control.Height, places[i].height);
        }
    }
}

TEST_F(InstallerWindows, TheDestinationWindowHoldsItsControlsInTabOrder) {
    StartInstaller();
    Tshstart &w = *shstart;
    ExpectPlaces({{&w.Memo1, 4, 4, 277, 85},
                  {&w.DriveComboBox1, 60, 112, 145, 0},
                  {&w.Edit1, 60, 152, 145, 21},
                  {&w.Label1, 60, 96, 0, 0},
                  {&w.Label2, 60, 136, 0, 0},
                  {&w.Button1, 12, 184, 75, 25},
                  {&w.Button2, 180, 184, 75, 25}});
    const std::vector<TControl *> tabOrder = {&w.Memo1, &w.DriveComboBox1, &w.Edit1, &w.Button1,
                                              &w.Button2};
    for (size_t i = 0; i < tabOrder.size(); ++i)
        EXPECT_EQ(tabOrder[i]->TabOrder, int(i));
    EXPECT_EQ(w.Label1.TabOrder, -1);
    EXPECT_EQ(w.Label2.TabOrder, -1);
    EXPECT_EQ(w.Memo1.Lines, (std::vector<std::string>{
                                 "This will install Kestrova (Shareware Evaluation Version) ",
                                 "to your hard disk drive. ",
                                 "You will need around 20Mb free on the selected drive.",
                                 "Please follow the on-screen prompts during installation.",
                                 "It is recommended that you close any other applications",
                                 "before installation begins."}));
    EXPECT_TRUE(w.Memo1.ReadOnly);
    EXPECT_FALSE(w.Memo1.Border) << "it reads as plain text";
    EXPECT_EQ(w.Memo1.EffectiveColor(), clBtnFace);
    EXPECT_EQ(w.Edit1.Text, "Kestrova (Shareware)");
    EXPECT_EQ(w.Label1.Caption, "Install to:");
    EXPECT_EQ(w.Label2.Caption, "Directory Name:");
    EXPECT_EQ(w.Button1.Caption, "OK");
    EXPECT_EQ(w.Button2.Caption, "Cancel");
}

TEST_F(InstallerWindows, TheStatusWindowsHoldTheirTexts) {
    StartInstaller();
    ExpectPlaces({{&Form2->Label1, 8, 16, 278, 0},
                  {&Form2->Button1, 112, 52, 75, 25},
                  {&Form4->ProgressBar1, 4, 36, 257, 37},
                  {&Form4->Label1, 8, 12, 0, 0},
                  {&Form4->Label2, 48, 12, 0, 0},
                  {&shmess->Label1, 16, 12, 312, 16},
                  {&shmess->Label2, 136, 32, 73, 16},
                  {&shmess->Label3, 36, 56, 259, 13},
                  {&shmess->Label4, 32, 72, 270, 13},
                  {&shmess->Button1, 120, 108, 113, 25}});
    EXPECT_EQ(Form2->Label1.EffectiveFont().PixelHeight(), 13) << "10 points";
    EXPECT_EQ(Form2->Button1.Caption, "OK");
    EXPECT_EQ(Form4->Label1.Caption, "Status:");
    EXPECT_EQ(Form4->ProgressBar1.Min, 0);
    EXPECT_EQ(Form4->ProgressBar1.Max, 100);
    EXPECT_EQ(Form4->ProgressBar1.Position, 0);
    EXPECT_EQ(Form4->Children().size(), 3u) << "no buttons: only the installation hides it";
    EXPECT_EQ(shmess->Label1.Caption, "Please click on the \"Extract\" button in the next window");
    EXPECT_EQ(shmess->Label2.Caption, "to continue...");
    EXPECT_EQ(shmess->Label3.Caption, "(Please ensure that the \"drive\" selection in this window");
    EXPECT_EQ(shmess->Label4.Caption,
              "corresponds with the drive you have selected to install to)");
    for (TLabel *large : {&shmess->Label1, &shmess->Label2}) {
        EXPECT_EQ(large->EffectiveFont().PixelHeight(), 13);
        EXPECT_EQ(large->EffectiveFont().Color, clBlack);
    }
    EXPECT_EQ(shmess->Label3.EffectiveFont().PixelHeight(), 11);
    EXPECT_EQ(shmess->Button1.Caption, "OK");
}

TEST_F(InstallerWindows, TheFinishWindowHoldsItsTextAndTwoButtons) {
    StartInstaller();
    Tshend &w = *shend;
    ExpectPlaces({{&w.Memo1, 4, 4, 341, 125},
                  {&w.Button1, 32, 144, 105, 25},
                  {&w.Button2, 200, 144, 105, 25}});
    EXPECT_EQ(
        w.Memo1.Lines,
        (std::vector<std::string>{
            "Kestrova (Shareware Evaluation Version) has been ",
            "successfully installed on your system.", "To run, simply click the OK button below.",
            "To use the software on a later date, run the \"Kestrova.exe\"",
            "file in the installed directory.", "", "Thank you for trying Kestrova!"}));
    EXPECT_TRUE(w.Memo1.ReadOnly);
    EXPECT_TRUE(w.Memo1.Border) << "a text box, unlike the destination window's text";
    EXPECT_EQ(w.Memo1.EffectiveColor(), clWindow);
    EXPECT_EQ(w.Memo1.EffectiveFont().PixelHeight(), 13);
    EXPECT_EQ(w.Memo1.EffectiveFont().Color, clBlack);
    EXPECT_EQ(w.Button1.Caption, "OK");
    EXPECT_EQ(w.Button2.Caption, "Exit - I'll try it later");
    EXPECT_LT(w.Memo1.TabOrder, w.Button1.TabOrder);
    EXPECT_LT(w.Button1.TabOrder, w.Button2.TabOrder);
}

TEST_F(InstallerWindows, TheErrorBoxShowsTheLaterOfTwoTextsAndGoesByOkOrCloseBox) {
    StartInstaller();
    ShowError("first");
    ShowError("second");
    EXPECT_EQ(Form2->Label1.Caption, "second");
    EXPECT_EQ(ShownWindows(), (std::vector<std::string>{"Kestrova Installation", "Error..."}));
    EXPECT_EQ(Application.ActiveForm(), Form2);
    Form2->Button1.Click();
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"Kestrova Installation"});
    ShowError("third");
    Form2->Close();
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Application.Terminated()) << "closing the error box only hides it";
    EXPECT_EQ(Form2->Label1.Caption, "third");
}

// The box lies in front of the destination window, whichever was shown last. A message too
// long for one line wraps at the box's width, inside its margins, and the box grows down to
// hold it with OK below it; a short message leaves it as designed.
TEST_F(InstallerWindows, TheErrorBoxWrapsALongMessageAndGrowsToHoldIt) {
    StartInstaller();
    EXPECT_EQ(Form2->PopupParent, shstart);
    const TLabel &label = Form2->Label1;
    const std::string path = "d:\\" + std::string(250, 'x') + "\\Kestrova.exe";
    ShowError("Cannot create file " + path);
    const std::vector<std::string> lines = label.ShownLines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string &line : lines) {
        const int width = Application.Display().TextExtent(label.EffectiveFont(), line).Width;
        EXPECT_LE(width, label.Width) << line;
        joined += line;
    }
    EXPECT_EQ(joined, "Cannot create file" + path) << "every character shows, in order";
    EXPECT_EQ(label.Left + label.Width, Form2->ClientWidth - label.Left);
    const int lineHeight = label.EffectiveFont().PixelHeight();
    EXPECT_EQ(label.ShownHeight(), int(lines.size()) * lineHeight);
    EXPECT_EQ(Form2->Button1.Top, label.Top + label.ShownHeight() + 23);
    EXPECT_EQ(Form2->ClientHeight, Form2->Button1.Top + 25 + 4);
    ShowError("Insufficient space on selected drive");
    EXPECT_EQ(label.ShownLines().size(), 1u);
    EXPECT_EQ(Form2->ClientHeight, 81);
    EXPECT_EQ(Form2->Button1.Top, 52);
}

TEST_F(InstallerWindows, AnErrorWhileTheBoxIsOpenOnlyReplacesItsText) {
    StartInstaller();
    ShowError("first");
    Application.ActivateForm(*shstart);
    ShowError("second");
    EXPECT_EQ(Form2->Label1.Caption, "second");
    EXPECT_EQ(Application.ActiveForm(), shstart) << "the box is not activated again";
}

TEST_F(InstallerWindows, ShowErrorAndReturnLeadsBackToTheDestinationInFront) {
    StartInstaller();
    shstart->Hide();
    Form4->Show();
    ShowErrorAndReturn("Drive is read-only");
    EXPECT_EQ(Form2->Label1.Caption, "Drive is read-only");
    EXPECT_EQ(ShownWindows(), (std::vector<std::string>{"Kestrova Installation", "Error..."}));
    EXPECT_EQ(Application.ActiveForm(), shstart);
}

TEST_F(InstallerWindows, CancelAndTheDestinationCloseBoxEndTheProgram) {
    for (bool byCloseBox : {false, true}) {
        StartInstaller();
        if (byCloseBox)
            shstart->Close();
        else
            shstart->Button2.Click();
        EXPECT_TRUE(Application.Terminated()) << (byCloseBox ? "close box" : "Cancel");
    }
}

} // namespace
} // namespace installer_test
