#include "installer/Destination.h"
#include "platform/os/Names.h"
#include "platform/rtl/Exception.h"
#include <algorithm>
#include <iterator>
#include <sstream>
#include <utility>

namespace installer {

namespace {

std::string InFolder(const std::string &folder, const std::string &name) {
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    return separated ? folder + name : folder + "\\" + name;
}

std::string LineOfManifest(int32_t line) {
    return "Line " + std::to_string(line + 1) + " of " + ManifestName;
}

// A manifest name is placed in one of the install folder's folders and deleted from the
// scratch folder, so a name that reaches elsewhere would copy over, or delete, files anywhere
// on the drive; and a name that the target system cannot keep, or a path too long for it,
// would fail only midway, with files already placed. A blank line passes: it is an entry with
// an empty name, which the placement cannot open.
void CheckManifestName(const std::string &name, int32_t line, const std::string &scratch) {
    if (name.empty()) return;
    if (name.size() > MaxNameLength)
        throw Exception(LineOfManifest(line) + " is longer than " + std::to_string(MaxNameLength) +
                        " characters");
    if (!os::IsKeepableName(name))
        throw Exception(LineOfManifest(line) + " is not a plain file name: " + name);
    if (InFolder(scratch, name).size() > os::kLongestFilePath)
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

void CheckManifest(const TStringList &manifest, const std::string &scratch) {
    for (int32_t line = 0; line < manifest.Count(); ++line)
        CheckManifestName(manifest.Strings(line), line, scratch);
    if (manifest.Count() < ManifestLines)
        throw Exception(std::string(ManifestName) + " has " + std::to_string(manifest.Count()) +
                        " lines, fewer than the " + std::to_string(ManifestLines) +
                        " the installation needs");
    CheckNoRepeats(manifest);
}

std::function<TDestination()> &DestinationReader() {
    static std::function<TDestination()> reader;
    return reader;
}

} // namespace

const TPlacementGroup &GroupOf(int32_t line) {
    for (const TPlacementGroup &group : PlacementGroups)
        if (line < group.EndLine) return group;
    return PlacementGroups[std::size(PlacementGroups) - 1];
}

std::string GroupFolder(const std::string &installFolder, const TPlacementGroup &group) {
    return *group.Folder ? installFolder + group.Folder + "\\" : installFolder;
}

std::string ManifestPath(const std::string &folder) { return InFolder(folder, ManifestName); }

TDestination::TDestination(std::optional<char> drive, std::string folderName)
    : drive_(drive), folderName_(std::move(folderName)) {}

std::string TDestination::DriveLetter() const {
    return drive_ ? std::string(1, *drive_) : std::string();
}

std::string TDestination::DriveRoot() const {
    return drive_ ? DriveLetter() + ":\\" : std::string();
}

std::string TDestination::FolderName() const {
    std::string name = folderName_;
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

std::string TDestination::InstallPath() const {
    return drive_ ? DriveRoot() + FolderName() : std::string();
}

std::string TDestination::InstallFolder() const {
    return drive_ ? InstallPath() + "\\" : std::string();
}

std::string TDestination::StagedArchive() const { return DriveRoot() + StagedArchiveName; }

std::string TDestination::ScratchFolder() const { return DriveRoot() + ScratchFolderName; }

std::vector<std::string> TDestination::FoldersOfInstallPath() const {
    std::vector<std::string> folders;
    std::istringstream names(FolderName());
    for (std::string name; std::getline(names, name, '\\');) {
        if (name == "..") {
            if (!folders.empty()) folders.pop_back();
        } else if (!name.empty() && name != ".") {
            folders.push_back(name);
        }
    }
    return folders;
}

// The install folder is made only where the target system keeps every name on the way and
// every path the installation makes, so that a folder it would refuse, rename or take for a
// device is refused before anything is made on the drive rather than after the extraction.
bool TDestination::IsKeepableInstallFolder(const TStringList &manifest) const {
    const std::vector<std::string> folders = FoldersOfInstallPath();
    if (!drive_ || folders.empty()) return false;
    if (os::SameName(folders[0], ScratchFolderName) || os::SameName(folders[0], StagedArchiveName))
        return false;
    std::string full = DriveLetter() + ":";
    for (const std::string &folder : folders) {
        if (!os::IsKeepableName(folder)) return false;
        full += "\\" + folder;
    }
    return FitsInstallFolder(manifest, full);
}

bool FitsInstallFolder(const TStringList &manifest, const std::string &installFolder) {
    const std::string withSeparator = installFolder + "\\";
    for (const TPlacementGroup &group : PlacementGroups) {
        // A folder's full name holds no trailing backslash.
        const std::string folder = GroupFolder(withSeparator, group);
        if (folder.size() - 1 > os::kLongestFolderPath) return false;
    }
    for (int32_t line = 0; line < manifest.Count(); ++line)
        if ((GroupFolder(withSeparator, GroupOf(line)) + manifest.Strings(line)).size() >
            os::kLongestFilePath)
            return false;
    return true;
}

// Only the lines that the placement uses are read, so a huge manifest costs no more.
TStringList LoadManifest(const std::string &path, const TDestination &destination) {
    TStringList manifest;
    manifest.LoadFromFile(path, {ManifestLines, MaxNameLength});
    CheckManifest(manifest, destination.ScratchFolder());
    return manifest;
}

TDestination ChosenDestination() {
    const auto &reader = DestinationReader();
    return reader ? reader() : TDestination(std::nullopt, std::string());
}

void ReadDestinationBy(std::function<TDestination()> reader) {
    DestinationReader() = std::move(reader);
}

} // namespace installer
