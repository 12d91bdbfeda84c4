#pragma once
// Extraction of the suite's files from a self-extracting program: the zip payload that the
// trailer locates is written into a folder, with "viewer.exe" written last, as the sign for
// the installer that every other file is complete.
#include <functional>
#include <string>

namespace suite {

struct ExtractResult {
    bool ok = false;
    int filesWritten = 0; // complete files, the marker included
    std::string reason;   // why it failed, as a sentence for the window; empty on success
};

// Told the archive name of each file once it is complete and closed, in that order.
using FileCompleted = std::function<void(const std::string &name)>;

// Extracts every entry of the archive program at `archivePath` into the folder `destFolder`,
// named as the platform names files (os/Paths.h) and created if missing; no link below the
// drive's folder is followed on the way to it or inside it. Each file is held with an exclusive
// lock while it is written. Entries that are not plain files or folders, or whose names would leave
// the folder, fail the extraction, as do a damaged payload (a CRC error among others), a missing
// trailer and a write error. On failure no "viewer.exe" is left in the folder.
ExtractResult Extract(const std::string &archivePath, const std::string &destFolder,
                      const FileCompleted &onFileCompleted = {});

} // namespace suite
