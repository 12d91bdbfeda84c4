#include "suite/kvshar/ArchiveWindow.h"
#include "platform/forms/Application.h"
#include "platform/os/Programs.h"
#include "suite/archive/Extract.h"
#include <algorithm>

TArchiveWindow *ArchiveWindow = nullptr;

namespace {

// The window as designed, with room for two lines of status above Close.
constexpr int DesignedClientHeight = 150, StatusTop = 76, StatusHeight = 32, CloseTop = 112;
// The most lines of status the window grows for, so that it stays on a small screen.
constexpr int MostStatusLines = 12;

} // namespace

std::string ScratchFolderOn(char drive) { return std::string(1, drive) + ":\\KV temp_archive"; }

TArchiveWindow::TArchiveWindow() : ArchivePath(os::OwnProgramPath()) {
    Caption = "Kestrova Archive";
    ClientWidth = 330;
    ClientHeight = DesignedClientHeight;
    Left = 200;
    Top = 170;
    BorderStyle = TBorderStyle::bsDialog;
    BorderIcons = {TBorderIcon::biSystemMenu};
    IntroLabel.SetBounds(12, 12, 306, 16);
    IntroLabel.Caption = "Kestrova (Shareware Evaluation Version) archive";
    DriveLabel.SetBounds(12, 44, 40, 16);
    DriveLabel.Caption = "drive:";
    DriveBox.SetBounds(56, 40, 170, 21);
    DriveBox.TabOrder = 0;
    ExtractButton.SetBounds(236, 38, 82, 25);
    ExtractButton.Caption = "Extract";
    ExtractButton.TabOrder = 1;
    CloseButton.SetBounds(236, CloseTop, 82, 25);
    CloseButton.Caption = "Close";
    CloseButton.TabOrder = 2;
    StatusLabel.SetBounds(12, StatusTop, 306, StatusHeight);
    StatusLabel.AutoSize = false;
    StatusLabel.WordWrap = true;
    ShowStatus("Choose the drive you are installing to, then click Extract.");
    startDrive_ = DriveBox.Drive();
    ExtractButton.OnClick = [this] { ExtractClick(); };
    CloseButton.OnClick = [] { Application.Terminate(); };
}

// Ends on success, so the installer, which waits for the files, comes forward; on a
// failure the window stays and says why, so the user can try another drive or close.
void TArchiveWindow::ExtractClick() {
    if (!DriveBox.Drive()) {
        ShowStatus("Choose a drive first.");
        return;
    }
    if (!MayExtractTo(*DriveBox.Drive())) return;
    ShowStatus("Extracting...");
    Application.ProcessMessages();
    const suite::ExtractResult result =
        suite::Extract(ArchivePath, ScratchFolderOn(*DriveBox.Drive()));
    if (!result.ok) {
        ShowStatus(result.reason);
        return;
    }
    ShowStatus("Extracted " + std::to_string(result.filesWritten) + " files.");
    Application.Terminate();
}

// A message too long for the status line wraps, and the window grows down to show it whole,
// with Close below it; a short one leaves the window as designed.
void TArchiveWindow::ShowStatus(const std::string &text) {
    StatusLabel.Caption = text;
    const int lines = std::max(int(StatusLabel.ShownLines().size()), 1);
    const int lineHeight = StatusLabel.ShownHeight() / lines;
    const int height = std::max(std::min(lines, MostStatusLines) * lineHeight, StatusHeight);
    StatusLabel.Height = height;
    ClientHeight = DesignedClientHeight + height - StatusHeight;
    CloseButton.Top = CloseTop + height - StatusHeight;
}

// The installer looks for the files only on the drive it started this program from; files
// extracted elsewhere would stay there unused, so the user is told before they are written.
bool TArchiveWindow::MayExtractTo(char drive) {
    if (!startDrive_ || drive == *startDrive_ || confirmedDrive_ == drive) return true;
    confirmedDrive_ = drive;
    ShowStatus(std::string("The installer looks for the files on drive ") + *startDrive_ +
               ":.\nClick Extract again to use drive " + drive + ": instead.");
    return false;
}

void CreateArchiveWindows() {
    Application.Title = "Kestrova Archive";
    Application.CreateForm(ArchiveWindow);
}
