#include "suite/frontend/FrontEnd.h"
#include "platform/forms/Application.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "platform/rtl/StringList.h"
#include <cstdio>

TFrontEnd *FrontEnd = nullptr;

namespace {

// Every program and file of the suite is named from the install folder, which is the
// front end's own current folder.
std::string InInstallFolder(const std::string &name) { return os::GetCurrentDir() + "\\" + name; }

std::string TipFileName(int tip) {
    char name[32];
    std::snprintf(name, sizeof name, "Frontend\\tip%02d.txt", tip);
    return name;
}

} // namespace

TFrontEnd::TFrontEnd() {
    Caption = "Kestrova";
    ClientWidth = 360;
    ClientHeight = 262;
    Left = 120;
    Top = 90;
    BorderStyle = TBorderStyle::bsSingle;
    BorderIcons = {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize};
    TitleImage.SetBounds(8, 8, 344, 64);
    TitleImage.AutoSize = true;
    TipHeading.SetBounds(8, 82, 120, 16);
    TipHeading.Caption = "Tip of the day:";
    TipHeading.Font = MakeFont("MS Sans Serif", 13);
    TipHeading.Font->Bold = true;
    TipText.SetBounds(8, 100, 344, 56);
    TipText.Border = false;
    TipText.Color = clBtnFace;
    NextTipButton.SetBounds(272, 76, 80, 22);
    NextTipButton.Caption = "Next Tip";
    LayOutButton(PegwynButton, PegwynLabel, 0, "Pegwyn");
    LayOutButton(ViewerButton, ViewerLabel, 1, "Viewer");
    LayOutButton(ReadMeButton, ReadMeLabel, 2, "Read Me");
    LayOutButton(OrderButton, OrderLabel, 3, "Order");
    LayOutButton(ExitButton, ExitLabel, 4, "Exit");
    OnCreate = [this] { FormCreate(); };
    NextTipButton.OnClick = [this] { ShowNextTip(); };
    PegwynButton.OnClick = [this] { StartPegwyn(); };
    ViewerButton.OnClick = [this] { ViewDocument(""); };
    ReadMeButton.OnClick = [this] { ViewDocument("README.TXT"); };
    OrderButton.OnClick = [this] { ViewDocument("ORDER.TXT"); };
    ExitButton.OnClick = [] { Application.Terminate(); };
}

void TFrontEnd::LayOutButton(TSpeedButton &button, TLabel &label, int column, const char *caption) {
    const int left = 16 + 68 * column;
    button.SetBounds(left + 6, 170, 44, 44);
    label.SetBounds(left, 220, 56, 16);
    label.AutoSize = false;
    label.Alignment = TAlignment::taCenter;
    label.Caption = caption;
}

// Pictures first, so that a missing tip still leaves a usable window.
void TFrontEnd::FormCreate() {
    LoadPictures();
    ShowNextTip();
}

void TFrontEnd::LoadPictures() {
    TitleImage.Picture.LoadFromFile("Frontend\\kvtitle.bmp");
    PegwynButton.Glyph.LoadFromFile("Frontend\\btnpeg.bmp");
    ViewerButton.Glyph.LoadFromFile("Frontend\\btnview.bmp");
    ReadMeButton.Glyph.LoadFromFile("Frontend\\btnread.bmp");
    OrderButton.Glyph.LoadFromFile("Frontend\\btnorder.bmp");
    ExitButton.Glyph.LoadFromFile("Frontend\\btnexit.bmp");
}

void TFrontEnd::ShowNextTip() {
    CurrentTip = CurrentTip % TipCount + 1;
    TStringList tip;
    tip.LoadFromFile(TipFileName(CurrentTip));
    TipText.Lines.clear();
    for (int line = 0; line < tip.Count(); ++line)
        TipText.Lines.push_back(tip.Strings(line));
}

void TFrontEnd::StartPegwyn() { StartInInstallFolder("Pegwyn.exe", ""); }

void TFrontEnd::ViewDocument(const std::string &name) {
    StartInInstallFolder("Viewer\\viewer.exe", name);
}

// Programs are named by their full path, so no other program of the same name is found
// first, and start in the install folder, which is current here.
void TFrontEnd::StartInInstallFolder(const std::string &program, const std::string &argument) {
    // Built piece by piece: the 32-bit Windows compiler takes a literal + a string for an
    // overlapping copy and warns.
    std::string commandLine = "\"";
    commandLine += InInstallFolder(program);
    commandLine += '"';
    if (!argument.empty()) commandLine += " " + argument;
    if (!os::WinExec(commandLine))
        throw Exception(FormatMessage(messages::CannotOpenFile, program));
}

void CreateFrontEndWindows() {
    Application.Title = "Kestrova";
    Application.CreateForm(FrontEnd);
}
