#include "installer/shinmess.h"
#include "installer/DialogFrame.h"
#include "installer/insterr.h"
#include "installer/instprog.h"
#include "installer/shinend.h"
#include "installer/shinmain.h"
#include "platform/forms/Application.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/StringList.h"

namespace installer {

std::string ManifestFolder;
std::string InstallFolder;
int32_t FileIndex = 0;
int32_t ExtractDone = 0;
Tshmess *shmess = nullptr;

namespace {

const char *const ManifestName = "ShInst.DAT";
const char *const MarkerName = "viewer.exe";
const char *const StagedArchiveName = "KVtemp_1.exe";
constexpr int32_t ManifestLines = 40;
// How long the wait lets the windows work between two looks for the marker.
constexpr double MarkerPollSeconds = 0.2;

// The placement groups: the manifest lines that end each group, the folder inside the
// install folder that takes its files, and the progress once it is placed.
struct TPlacementGroup {
    int32_t EndLine;
    const char *Folder;
    int Progress;
};
constexpr TPlacementGroup PlacementGroups[] = {
    {5, "", 60}, {25, "Frontend\\", 70}, {36, "Pegwyn\\", 80}, {40, "Viewer\\", 90}};

std::string ScratchFolder() { return DriveRoot() + "KV temp_archive"; }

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

// A manifest name is placed in one of the install folder's folders and deleted from the
// scratch folder, so a name that reaches elsewhere would copy over, or delete, files
// anywhere on the drive. Names are checked before anything is placed.
bool IsPlainFileName(const std::string &name) {
    return name.find_first_of("\\/:") == std::string::npos && name != "." && name != "..";
}

void CheckManifest(const TStringList &manifest) {
    if (manifest.Count() < ManifestLines)
        throw Exception(std::string(ManifestName) + " has " + std::to_string(manifest.Count()) +
                        " lines, fewer than the " + std::to_string(ManifestLines) +
                        " the installation needs");
    for (int32_t line = 0; line < ManifestLines; ++line)
        if (!IsPlainFileName(manifest.Strings(line)))
            throw Exception("Line " + std::to_string(line + 1) + " of " + ManifestName +
                            " is not a plain file name: " + manifest.Strings(line));
}

// The box may still be open behind the windows just shown again, from an earlier click;
// it is taken down first, so that this message comes up in front where it is seen.
void ReportNoExtraction() {
    Form2->Hide();
    ShowError("The files were not extracted");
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
}

// Starts the staged archive by its full name at the drive root, so that no other program
// of that name is found first, and waits for its marker. A marker left by an earlier run is
// removed first, so only this run's extraction can end the wait.
void Tshmess::Button1Click() {
    const std::string scratch = ScratchFolder();
    os::CreateDir(scratch);
    os::DeleteFile(scratch + "\\" + MarkerName);
    os::ProgramWatch archive;
    os::StartProgram(DriveRoot() + StagedArchiveName, DriveRoot(), &archive);
    Hide();
    Form4->Hide();
    os::SetCurrentDir(scratch);
    ExtractDone = 0;
    if (!AwaitMarker(archive)) {
        os::SetCurrentDir(DriveRoot());
        if (Application.Terminated()) return;
        Form4->Show();
        Show();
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

void Tshmess::CompleteInstall() {
    Form4->Show();
    ShowProgress(50, "Moving files.");
    TStringList manifest;
    os::SetCurrentDir(ManifestFolder);
    manifest.LoadFromFile(ManifestName);
    CheckManifest(manifest);
    FileIndex = 0;
    InstallFolder = DriveLetter() + ":\\" + FolderName() + "\\";
    os::SetCurrentDir(ScratchFolder());
    for (const TPlacementGroup &group : PlacementGroups) {
        for (; FileIndex != group.EndLine; ++FileIndex)
            FileCopying(manifest.Strings(FileIndex),
                        InstallFolder + group.Folder + manifest.Strings(FileIndex));
        ShowProgress(group.Progress, nullptr);
    }
    Form4->Label2.Caption = "Cleaning up";
    for (FileIndex = 0; FileIndex != ManifestLines; ++FileIndex)
        os::DeleteFile(manifest.Strings(FileIndex));
    os::SetCurrentDir(DriveRoot());
    os::RemoveDir(ScratchFolder());
    os::DeleteFile(StagedArchiveName);
    os::SetCurrentDir(InstallFolder);
    shend->Show();
    Form4->Hide();
}

// The same copy as staging's: exact bytes, the source held shared with nobody.
void Tshmess::FileCopying(const std::string &Source, const std::string &Dest) {
    shstart->FileCopy(Source, Dest);
}

} // namespace installer
