#include "installer/shinmess.h"
#include "installer/DialogFrame.h"
#include "installer/insterr.h"
#include "installer/instprog.h"
#include "installer/shinend.h"
#include "installer/shinmain.h"
#include "platform/forms/Application.h"
#include "platform/os/Files.h"
#include "platform/os/Names.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileStream.h"
#include <algorithm>
#include <cstring>
#include <iterator>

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
// The longest file name the target system holds; a longer manifest line names no file.
constexpr size_t MaxNameLength = 255;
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

std::string LineOfManifest(int32_t line) {
    return "Line " + std::to_string(line + 1) + " of " + ManifestName;
}

// A manifest name is placed in one of the install folder's folders and deleted from the
// scratch folder, so a name that reaches elsewhere would copy over, or delete, files anywhere
// on the drive; and a name that the target system cannot keep, or a path too long for it,
// would fail only midway, with files already placed. A blank line passes: it is an entry with
// an empty name, which the placement cannot open.
void CheckManifestName(const std::string &name, int32_t line) {
    if (name.empty()) return;
    if (name.size() > MaxNameLength)
        throw Exception(LineOfManifest(line) + " is longer than " + std::to_string(MaxNameLength) +
                        " characters");
    if (!os::IsKeepableName(name))
        throw Exception(LineOfManifest(line) + " is not a plain file name: " + name);
    if (ScratchFolder().size() + 1 + name.size() > os::kLongestFilePath)
        throw Exception(LineOfManifest(line) + " makes a path longer than " +
                        std::to_string(os::kLongestFilePath) + " characters");
}

// Two lines that name the same file on the target system would place one file twice and
// leave another unplaced, in the scratch folder, while the installation says it is complete.
void CheckNoRepeats(const TStringList &manifest) {
    for (int32_t line = 0; line < manifest.Count(); ++line)
        for (int32_t earlier = 0; earlier < line; ++earlier)
            if (!manifest.Strings(line).empty() &&
                os::SameName(manifest.Strings(line), manifest.Strings(earlier)))
                throw Exception(LineOfManifest(line) + " names the file of line " +
                                std::to_string(earlier + 1) + " again: " + manifest.Strings(line));
}

void CheckManifest(const TStringList &manifest) {
    for (int32_t line = 0; line < manifest.Count(); ++line)
        CheckManifestName(manifest.Strings(line), line);
    if (manifest.Count() < ManifestLines)
        throw Exception(std::string(ManifestName) + " has " + std::to_string(manifest.Count()) +
                        " lines, fewer than the " + std::to_string(ManifestLines) +
                        " the installation needs");
    CheckNoRepeats(manifest);
}

const TPlacementGroup &GroupOf(int32_t line) {
    for (const TPlacementGroup &group : PlacementGroups)
        if (line < group.EndLine) return group;
    return PlacementGroups[std::size(PlacementGroups) - 1];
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

// Only the lines that the placement uses are read, so a huge manifest costs no more.
TStringList LoadManifest(const std::string &path) {
    TStringList manifest;
    manifest.LoadFromFile(path, {ManifestLines, MaxNameLength});
    CheckManifest(manifest);
    return manifest;
}

bool FitsInstallFolder(const TStringList &manifest, const std::string &installFolder) {
    for (const TPlacementGroup &group : PlacementGroups) {
        // The group's folder name ends in a backslash, which its full name does not hold.
        const std::string folder(group.Folder, std::max<size_t>(std::strlen(group.Folder), 1) - 1);
        const size_t length = installFolder.size() + (folder.empty() ? 0 : 1 + folder.size());
        if (length > os::kLongestFolderPath) return false;
    }
    for (int32_t line = 0; line < manifest.Count(); ++line)
        if (installFolder.size() + 1 + std::strlen(GroupOf(line).Folder) +
                manifest.Strings(line).size() >
            os::kLongestFilePath)
            return false;
    return true;
}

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
    const std::string scratch = ScratchFolder();
    os::CreateDir(scratch);
    os::DeleteFileAnyCase(scratch, MarkerName);
    const bool inScratch = os::SetCurrentDir(scratch);
    os::ProgramWatch archive;
    if (inScratch) os::StartProgram(DriveRoot() + StagedArchiveName, DriveRoot(), &archive);
    Hide();
    Form4->Hide();
    ExtractDone = 0;
    const bool extracted = inScratch && AwaitMarker(archive);
    archive.End();
    if (!extracted) {
        os::SetCurrentDir(DriveRoot());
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
    const TStringList manifest = LoadManifest(ManifestName);
    // Each file's new name lies in one of four folders: each is reached from the drive once.
    const os::KeptFolders keptFolders;
    FileIndex = 0;
    InstallFolder = InstallPath() + "\\";
    EnterOrFail(ScratchFolder(), ScratchFolder());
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

// Exact bytes, the source held shared with nobody, as staging's copy. The scratch folder lies
// on the install drive, so each file is given its name in the install folder instead of being
// copied, where the drive allows it: the clean-up's deletes then only take the scratch names
// away, and a copy is made wherever a name cannot be added.
void Tshmess::FileCopying(const std::string &Source, const std::string &Dest) {
    PlaceFile(Source, Dest);
}

} // namespace installer
