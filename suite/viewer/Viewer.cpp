#include "suite/viewer/Viewer.h"
#include "platform/forms/Application.h"
#include "platform/rtl/StringList.h"
#include <algorithm>
#include <cctype>

TViewerForm *ViewerForm = nullptr;

namespace {

// Names of the suite's files match ignoring letter case, as on the system they come from.
bool SameName(const std::string &a, const std::string &b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool IsPicture(const std::string &name) {
    return name.size() >= 4 && SameName(name.substr(name.size() - 4), ".bmp");
}

} // namespace

TViewerForm::TViewerForm() {
    Caption = "Kestrova Viewer";
    ClientWidth = 600;
    ClientHeight = 400;
    Left = 160;
    Top = 120;
    BorderStyle = TBorderStyle::bsSingle;
    BorderIcons = {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize};
    LogoImage.SetBounds(8, 6, 32, 32);
    FileLabel.SetBounds(48, 14, 400, 16);
    FileLabel.Font = MakeFont("MS Sans Serif", 13);
    FileLabel.Font->Bold = true;
    Page.SetBounds(8, 44, 584, 310);
    // The suite's texts line up their columns with spaces, so they read best in a font of
    // fixed pitch.
    TextView.SetBounds(0, 0, 584 - TScrollBox::ScrollBarWidth - 2, 0);
    TextView.Border = false;
    TextView.Color = clWhite;
    TextView.Font = MakeFont("Courier New", 12, clBlack);
    PictureView.SetBounds(4, 4, 0, 0);
    PictureView.AutoSize = true;
    PictureView.Hide();
    PreviousButton.SetBounds(8, 366, 90, 25);
    PreviousButton.Caption = "< Previous";
    NextButton.SetBounds(106, 366, 90, 25);
    NextButton.Caption = "Next >";
    CloseButton.SetBounds(502, 366, 90, 25);
    CloseButton.Caption = "Close";
    OnCreate = [this] { FormCreate(); };
    PreviousButton.OnClick = [this] { ShowFile(CurrentFile - 1); };
    NextButton.OnClick = [this] { ShowFile(CurrentFile + 1); };
    CloseButton.OnClick = [] { Application.Terminate(); };
}

void TViewerForm::FormCreate() {
    LogoImage.Picture.LoadFromFile("Viewer\\vwlogo.bmp");
    TStringList list;
    list.LoadFromFile("Viewer\\vwfiles.txt");
    Files.clear();
    for (int i = 0; i < list.Count(); ++i)
        if (!list.Strings(i).empty()) Files.push_back(list.Strings(i));
}

void TViewerForm::ShowFile(int index) {
    if (Files.empty()) return;
    const int count = int(Files.size());
    CurrentFile = ((index % count) + count) % count;
    ShowFileNamed(Files[CurrentFile]);
}

void TViewerForm::ShowFileNamed(const std::string &name) {
    auto listed = std::find_if(Files.begin(), Files.end(),
                               [&](const std::string &file) { return SameName(file, name); });
    if (listed != Files.end()) CurrentFile = int(listed - Files.begin());
    FileLabel.Caption = name;
    if (IsPicture(name))
        ShowPicture(name);
    else
        ShowText(name);
}

void TViewerForm::ShowText(const std::string &name) {
    TStringList text;
    text.LoadFromFile(name);
    TextView.Lines.clear();
    for (int line = 0; line < text.Count(); ++line)
        TextView.Lines.push_back(text.Strings(line));
    TextView.Height = TextView.LineCount() * TextView.LinePitch();
    ShowFromTop(TextView, PictureView);
}

void TViewerForm::ShowPicture(const std::string &name) {
    PictureView.Picture.LoadFromFile(name);
    ShowFromTop(PictureView, TextView);
}

// The scroll range follows the shown piece, so a long text scrolls and a short one does not.
void TViewerForm::ShowFromTop(TControl &shown, TControl &hidden) {
    hidden.Hide();
    shown.Show();
    Page.ScrollTo(0);
}

// The first file is opened as a handler, so one that cannot be read is told in the error
// box like any later one, and the window still opens.
void CreateViewerWindows(const std::string &firstFile) {
    Application.Title = "Kestrova Viewer";
    Application.CreateForm(ViewerForm);
    Application.Dispatch([firstFile] {
        if (firstFile.empty())
            ViewerForm->ShowFile(0);
        else
            ViewerForm->ShowFileNamed(firstFile);
    });
}
