#include "installer/shinmain.h"
#include "installer/Destination.h"
#include "installer/DialogFrame.h"
#include "installer/insterr.h"
#include "installer/instprog.h"
#include "installer/shinend.h"
#include "installer/shinmess.h"
#include "platform/forms/Application.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/rtl/FileStream.h"

namespace installer {

std::string SourceFolder;
int32_t PassedChecks = 0;
Tshstart *shstart = nullptr;

namespace {

// The free space the installation asks for. A drive with exactly this much counts as having
// enough: the refusal is for fewer KiB, and such a drive does hold the whole amount.
constexpr int64_t RequiredKiB = 24000;

// Free KiB on the chosen drive; a drive with no readable free space (none selected, no
// medium, its folder missing) counts as full.
int64_t FreeKiB(const TDestination &destination) {
    const std::string letter = destination.DriveLetter();
    const int64_t bytes = letter.empty() ? -1 : os::DiskFree(letter[0]);
    return bytes < 0 ? 0 : bytes / 1024;
}

} // namespace

void CreateInstallerWindows() {
    Application.Title = "Kestrova Installer";
    Application.CreateForm(shstart);
    Application.CreateForm(Form2);
    Application.CreateForm(shmess);
    Application.CreateForm(Form4);
    Application.CreateForm(shend);
}

namespace {

void LayOutIntroduction(TMemo &memo) {
    memo.SetBounds(4, 4, 277, 85);
    memo.ReadOnly = true;
    memo.Border = false;
    memo.Color = clBtnFace;
    memo.Lines = {"This will install Kestrova (Shareware Evaluation Version) ",
                  "to your hard disk drive. ",
                  "You will need around 20Mb free on the selected drive.",
                  "Please follow the on-screen prompts during installation.",
                  "It is recommended that you close any other applications",
                  "before installation begins."};
    memo.TabOrder = 0;
}

void LayOutChoices(Tshstart &form) {
    form.DriveComboBox1.SetBounds(60, 112, 145, 21);
    form.DriveComboBox1.TabOrder = 1;
    form.Edit1.SetBounds(60, 152, 145, 21);
    form.Edit1.Text = "Kestrova (Shareware)";
    form.Edit1.TabOrder = 2;
    form.Label1.SetBounds(60, 96, 0, 0);
    form.Label1.Caption = "Install to:";
    form.Label2.SetBounds(60, 136, 0, 0);
    form.Label2.Caption = "Directory Name:";
}

void LayOutButtons(Tshstart &form) {
    form.Button1.SetBounds(12, 184, 75, 25);
    form.Button1.Caption = "OK";
    form.Button1.TabOrder = 3;
    form.Button2.SetBounds(180, 184, 75, 25);
    form.Button2.Caption = "Cancel";
    form.Button2.TabOrder = 4;
}

// Runs a step (the manifest's reading, the archive's copy) in a dispatch of its own, so that
// its error is shown in the application's error box while the windows are still as the failed
// step left them; tells whether the step went through.
bool DoneOrReported(const TNotifyEvent &step) {
    bool done = false;
    Application.Dispatch([&] {
        step();
        done = true;
    });
    return done;
}

// The progress window offers no way on after a failed copy, so once the error box is closed
// the user is led back to the destination window, to choose again or to cancel.
void ReturnToDestination() {
    Form4->Hide();
    shstart->Show();
}

} // namespace

Tshstart::Tshstart() {
    SetUpDialog(*this, "Kestrova Installation", 115, 63, 286, 216, TCloseBox::Shown);
    LayOutIntroduction(Memo1);
    LayOutChoices(*this);
    LayOutButtons(*this);
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    OnCreate = [this] { FormCreate(); };
    ReadDestinationBy([this] { return TDestination(DriveComboBox1.Drive(), Edit1.Text); });
}

Tshstart::~Tshstart() { ReadDestinationBy(nullptr); }

// Both checks always run, so when both fail the error box is left with the later text.
void Tshstart::Button1Click() {
    PassedChecks = 0;
    // A root that cannot be entered would leave the folder check and the folder creation
    // working in whatever folder was current before, so such a drive counts as not ready.
    const bool onDrive = os::SetCurrentDir(ChosenDestination().DriveRoot());
    if (!onDrive || FreeKiB(ChosenDestination()) < RequiredKiB)
        ShowError("Insufficient space on selected drive");
    else
        ++PassedChecks;
    if (os::DirectoryExists(ChosenDestination().InstallPath()))
        ShowError("Specified directory already exists");
    else
        ++PassedChecks;
    if (PassedChecks == 2) StartInstall();
}

// Makes the install folder with its three inner folders and stages the archive at the drive
// root. The drive and the folder name are read afresh at each step. The manifest lies in the
// distribution folder from the start, so it is judged first, and the folder name with the
// paths the placement will make: a distribution or a name that the installation would fail on
// midway is refused before anything is made on the drive.
void Tshstart::StartInstall() {
    Hide();
    Form4->Show();
    Form4->Label2.Caption = "Creating Directory Structure.";
    TStringList manifest;
    if (!DoneOrReported(
            [&] { manifest = LoadManifest(ManifestPath(SourceFolder), ChosenDestination()); }))
        return ReturnToDestination();
    if (!ChosenDestination().IsKeepableInstallFolder(manifest) ||
        !os::CreateDir(ChosenDestination().InstallPath()))
        return ShowErrorAndReturn("Drive is read-only");
    // The inner folders are made only inside the install folder, never where the installer
    // happened to be before.
    if (os::SetCurrentDir(ChosenDestination().InstallPath()))
        for (const char *inner : InnerFolders)
            os::CreateDir(inner);
    Form4->ProgressBar1.Position = 10;
    Form4->Label2.Caption = "Copying Archive.";
    os::SetCurrentDir(SourceFolder);
    if (!os::FileExists(ArchiveName)) return ShowErrorAndReturn("Disk needs to be in drive");
    if (!DoneOrReported([this] { FileCopy(ArchiveName, ChosenDestination().StagedArchive()); }))
        return ReturnToDestination();
    Form4->ProgressBar1.Position = 25;
    os::SetCurrentDir(ChosenDestination().DriveRoot());
    ManifestFolder = SourceFolder;
    shmess->Show();
}

void Tshstart::Button2Click() { Application.Terminate(); }

void Tshstart::FormCreate() { SourceFolder = os::GetCurrentDir(); }

// The source is held shared with nobody, so a file still being written elsewhere is refused
// rather than copied half-made. The copy runs inside the kernel where it can, at the speed
// of the disk. Both files are closed however the copy ends, the destination first.
void Tshstart::FileCopy(const std::string &Source, const std::string &Dest) {
    TFileStream source(Source, fmOpenRead | fmShareExclusive);
    TFileStream dest(Dest, fmCreate);
    dest.CopyFrom(source, source.Size());
}

} // namespace installer
