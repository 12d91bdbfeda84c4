#include "installer/shinmess.h"
#include "installer/Destination.h"
#include "installer/DialogFrame.h"
#include "installer/insterr.h"
#include "installer/instprog.h"
#include "installer/shinend.h"
#include "platform/forms/Application.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileStream.h"
#include <iterator>

namespace installer {

std::string ManifestFolder;
std::string InstallFolder;
int32_t FileIndex = 0;
int32_t ExtractDone = 0;
Tshmess *shmess = nullptr;

namespace {

// How long the wait lets the windows work between two looks for the marker.
constexpr double MarkerPollSeconds = 0.2;

// The progress once each placement group is placed.
constexpr int ProgressAfterGroup[] = {60, 70, 80, 90};
static_assert(std::size(ProgressAfterGroup) == std::size(PlacementGroups));

// The marker counts once it is a file that nobody holds any more: the archive program holds
// each file while it writes it.
bool MarkerReady() {
    if (!os::FileExists(MarkerName)) return false;
    try {
        TFileStream marker(MarkerName, fmOpenRead | fmShareExclusive);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

// Waits for the marker while the windows keep working; false when the archive program has
// ended, or could not start, without leaving it.
bool AwaitMarker(const os::ProgramWatch &archive) {
    while (!MarkerReady()) {
        if (!archive.Running() && !MarkerReady()) return false;
        if (Application.Terminated()) return false;
        Application.ProcessMessages(MarkerPollSeconds);
    }
    return true;
}

// The box may still be open behind the windows just shown again, from an earlier click;
// it is taken down first, so that this message comes up in front where it is seen.
void ReportNoExtraction() {
    Form2->Hide();
    ShowError("The files were not extracted");
}

// Once an extraction has failed, trying again may not help (a damaged archive fails every
// time), so the window offers a way out beside its OK, both buttons at their designed size.
void OfferCancel(Tshmess &window) {
    window.Button1.Left = 52;
    window.Button2.Show();
}

// Makes the folder current, or ends the placement with the open error for `what`, the file
// or folder that cannot be reached (a link lies on the way, or it is gone).
void EnterOrFail(const std::string &folder, const std::string &what) {
    if (!os::SetCurrentDir(folder)) throw Exception(FormatMessage(messages::CannotOpenFile, what));
}

void ShowProgress(int position, const char *status) {
    Form4->ProgressBar1.Position = position;
    if (status) Form4->Label2.Caption = status;
}

} // namespace

Tshmess::Tshmess() {
    SetUpDialog(*this, "Installing...", 80, 105, 347, 139, TCloseBox::None);
    Label1.SetBounds(16, 12, 312, 16);
    Label1.Caption = "Please click on the \"Extract\" button in the next window";
    Label1.Font = LargeFont(clBlack);
    Label2.SetBounds(136, 32, 73, 16);
    Label2.Caption = "to continue...";
    Label2.Font = LargeFont(clBlack);
    Label3.SetBounds(36, 56, 259, 13);
    Label3.Caption = "(Please ensure that the \"drive\" selection in this window";
    Label4.SetBounds(32, 72, 270, 13);
    Label4.Caption = "corresponds with the drive you have selected to install to)";
    Button1.SetBounds(120, 108, 113, 25);
    Button1.Caption = "OK";
    Button1.TabOrder = 0;
    Button1.OnClick = [this] { Button1Click(); };
    Button2.SetBounds(182, 108, 113, 25);
    Button2.Caption = "Cancel";
    Button2.TabOrder = 1;
    Button2.Hide();
    Button2.OnClick = [this] { Button2Click(); };
}

// Starts the staged archive by its full name at the drive root, so that no other program
// of that name is found first, and waits for its marker. A marker left by an earlier run is
// removed first, in every letter case that the target system would take for its name, so
// only this run's extraction can end the wait. The wait looks for the marker in the scratch
// folder made current: a scratch folder that cannot be entered (a link lies in its place)
// can take no extraction, so then nothing is started. The archive program ends with the
// wait, so that it cannot write into the scratch folder while the files are placed and
// deleted.
void Tshmess::Button1Click() {
    const std::string scratch = ChosenDestination().ScratchFolder();
    os::CreateDir(scratch);
    os::DeleteFileAnyCase(scratch, MarkerName);
    const bool inScratch = os::SetCurrentDir(scratch);
    os::ProgramWatch archive;
    if (inScratch)
        os::StartProgram(ChosenDestination().StagedArchive(), ChosenDestination().DriveRoot(),
                         &archive);
    Hide();
    Form4->Hide();
    ExtractDone = 0;
    const bool extracted = inScratch && AwaitMarker(archive);
    archive.End();
    if (!extracted) {
        os::SetCurrentDir(ChosenDestination().DriveRoot());
        if (Application.Terminated()) return;
        Form4->Show();
        Show();
        OfferCancel(*this);
        return ReportNoExtraction();
    }
    ExtractDone = 1;
    // The installation cannot go on from a failed placement: once its error box is closed,
    // the installer ends, leaving what was placed, as the user was told.
    bool placed = false;
    Application.Dispatch([&] {
        CompleteInstall();
        placed = true;
    });
    if (!placed) Application.Terminate();
}

void Tshmess::Button2Click() { Application.Terminate(); }

void Tshmess::CompleteInstall() {
    Form4->Show();
    ShowProgress(50, "Moving files.");
    // The manifest and the copies are named relative to the folder made current; were it not
    // entered, they would be read, copied and deleted wherever the installer happened to be.
    // The manifest was judged before staging; it is judged again as read now, in case it
    // has changed since.
    EnterOrFail(ManifestFolder, ManifestName);
    const TStringList manifest = LoadManifest(ManifestName, ChosenDestination());
    // Each file's new name lies in one of four folders: while this lives, every os call below
    // on this thread finds a folder it has reached from the drive once again where it was
    // reached, instead of going down from the drive anew.
    const os::KeptFolders foldersReachedOnceFromTheDrive;
    FileIndex = 0;
    InstallFolder = ChosenDestination().InstallFolder();
    EnterOrFail(ChosenDestination().ScratchFolder(), ChosenDestination().ScratchFolder());
    for (size_t group = 0; group != std::size(PlacementGroups); ++group) {
        const std::string folder = GroupFolder(InstallFolder, PlacementGroups[group]);
        for (; FileIndex != PlacementGroups[group].EndLine; ++FileIndex)
            FileCopying(manifest.Strings(FileIndex), folder + manifest.Strings(FileIndex));
        ShowProgress(ProgressAfterGroup[group], nullptr);
    }
    Form4->Label2.Caption = "Cleaning up";
    for (FileIndex = 0; FileIndex != ManifestLines; ++FileIndex)
        os::DeleteFile(manifest.Strings(FileIndex));
    os::SetCurrentDir(ChosenDestination().DriveRoot());
    os::RemoveDir(ChosenDestination().ScratchFolder());
    os::DeleteFile(StagedArchiveName);
    os::SetCurrentDir(InstallFolder);
    shend->Show();
    Form4->Hide();
}

// Exact bytes, the source held shared with nobody, as staging's copy. The scratch folder lies
// on the install drive, so each file is given its name in the install folder instead of being
// copied, where the drive allows it: the clean-up's deletes then only take the scratch names
// away, and a copy is made wherever a name cannot be added.
void Tshmess::FileCopying(const std::string &Source, const std::string &Dest) {
    PlaceFile(Source, Dest);
}

} // namespace installer
