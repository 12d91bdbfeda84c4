#pragma once
// The drive letters of the Windows-style file system that the programs see, each mapped to a
// host folder.
#include <optional>
#include <string>
#include <vector>

namespace os {

struct Drive {
    char letter;        // lower case, 'a' to 'z'
    std::string folder; // absolute host folder, without a trailing '/' unless it is "/"
};

// The drive table in letter order. It comes from KESTROVA_DRIVES ("c=/home/ann;d=/media/usb");
// without that variable, c is $HOME and z is "/".
std::vector<Drive> Drives();

// Parses a KESTROVA_DRIVES value. Pairs that are not a letter, '=' and an absolute folder are
// skipped; a letter given twice keeps its later folder.
std::vector<Drive> ParseDriveTable(const std::string &text);

// The host folder of a drive letter (either case), if the table has it.
std::optional<std::string> DriveFolder(char letter);

// The drive whose folder holds `hostPath` most closely, if any.
std::optional<Drive> DriveOf(const std::string &hostPath);

} // namespace os
