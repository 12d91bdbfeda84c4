// What both sides share of Drives.h: a letter is found in the table in either case.
#include "platform/os/Drives.h"
#include <cctype>

namespace os {

std::optional<std::string> DriveFolder(char letter) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (const Drive &drive : Drives())
        if (drive.letter == letter) return drive.folder;
    return std::nullopt;
}

} // namespace os
