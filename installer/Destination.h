#pragma once
// Where the installation goes: its fixed names, every path that the installer derives from the
// chosen drive letter and folder name, and the rules on them, with no window in it. The
// destination window reads its drive box and folder name afresh at every step and hands them
// here (ChosenDestination); the other windows take their paths from here too.
#include "platform/rtl/StringList.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace installer {

// The installation's fixed names: the suite archive and the manifest in the distribution
// folder, the staged archive and the scratch folder at the install drive's root, the marker
// that the extraction writes last, and the suite's main program in the install folder.
inline constexpr const char *ArchiveName = "KVshar.exe";
inline constexpr const char *ManifestName = "ShInst.DAT";
inline constexpr const char *StagedArchiveName = "KVtemp_1.exe";
inline constexpr const char *ScratchFolderName = "KV temp_archive";
inline constexpr const char *MarkerName = "viewer.exe";
inline constexpr const char *MainProgramName = "Kestrova.exe";

// The folders that staging makes inside the install folder, in the order it makes them.
inline constexpr const char *InnerFolders[] = {"Frontend", "Pegwyn", "Viewer"};

// The manifest lines that the placement uses: 40, in four groups.
inline constexpr int32_t ManifestLines = 40;
// The longest file name the target system holds; a longer manifest line names no file.
inline constexpr size_t MaxNameLength = 255;

// A placement group: the manifest line that ends it, and the folder inside the install folder
// that takes its files ("" for the install folder itself).
struct TPlacementGroup {
    int32_t EndLine;
    const char *Folder;
};
inline constexpr TPlacementGroup PlacementGroups[] = {
    {5, ""}, {25, InnerFolders[0]}, {36, InnerFolders[1]}, {ManifestLines, InnerFolders[2]}};

// The group that manifest line `line` (from 0) belongs to.
const TPlacementGroup &GroupOf(int32_t line);

// The folder that takes a group's files, given the install folder's full name with its
// trailing backslash, and itself ending in a backslash.
std::string GroupFolder(const std::string &installFolder, const TPlacementGroup &group);

// The manifest's full name in the folder that holds it (the distribution folder).
std::string ManifestPath(const std::string &folder);

// The destination as chosen at one moment: the drive's letter (none when no drive is
// selected) and the folder name as typed. Every path is derived from these two afresh.
class TDestination {
  public:
    TDestination(std::optional<char> drive, std::string folderName);

    // The drive's letter, lower case; empty when no drive is selected.
    std::string DriveLetter() const;
    // The drive's root, its letter followed by ":\"; empty when no drive is selected.
    std::string DriveRoot() const;
    // The folder name as typed, its forward slashes given as backslashes: both mean the same
    // on the target system, but the platform would take a name that starts with "/" as a
    // path on the host, off the selected drive.
    std::string FolderName() const;
    // The install folder: the drive root followed by the folder name; empty when no drive is
    // selected. The folder is always named from the drive's root, so that a name that holds
    // a drive of its own ("c:\evil") cannot lead off the selected drive.
    std::string InstallPath() const;
    // The install folder's full name with a trailing backslash, as the placement keeps it.
    std::string InstallFolder() const;
    // The staged archive and the scratch folder, at the drive's root.
    std::string StagedArchive() const;
    std::string ScratchFolder() const;

    // The folders of the install path below the drive's root, as the target system takes
    // them: "." and empty names are no folder, ".." goes up, not above the root.
    std::vector<std::string> FoldersOfInstallPath() const;
    // True when the install folder may be made: the target system keeps every name on the
    // way and every path that the installation makes there, and its first folder is none of
    // the installation's own names at the root, which a folder would take from the extraction
    // or the staged archive.
    bool IsKeepableInstallFolder(const TStringList &manifest) const;

  private:
    std::optional<char> drive_;
    std::string folderName_;
};

// True when every folder and file that the placement makes in `installFolder` (its full
// name, without a trailing backslash) fits the target system's path limits.
bool FitsInstallFolder(const TStringList &manifest, const std::string &installFolder);

// The manifest's lines that the placement uses, read from the file `path` and judged as a
// whole: each a name the target system keeps, none repeated in another letter case, none
// making a path in `destination`'s scratch folder too long for the system, and at least 40 of
// them. Raises the error that says which line is wrong. A blank line passes, as the empty
// name the placement stops at.
TStringList LoadManifest(const std::string &path, const TDestination &destination);

// The destination as chosen in the destination window at this moment, read afresh at every
// call through the reader that the window gives (ReadDestinationBy); with no reader, no drive.
TDestination ChosenDestination();
void ReadDestinationBy(std::function<TDestination()> reader);

} // namespace installer
