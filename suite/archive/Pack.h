#pragma once
// Building a self-extracting program: a stub program, a zip of the suite's files behind it,
// and the trailer that tells the stub where the zip lies.
#include <string>
#include <vector>

namespace suite {

// Writes `outPath` as the stub's bytes, a zip of the files `names` under `rootFolder`
// (names relative to it, '/' between folders, entries stored without compression, in list
// order) and the trailer. Throws ArchiveError when a file cannot be read, a name is not a
// safe relative name, or the output cannot be written.
void PackArchive(const std::string &stubPath, const std::string &outPath,
                 const std::string &rootFolder, const std::vector<std::string> &names);

// The names of a list file, one per line; line ends may be LF or CR LF, blank lines are
// skipped. Throws ArchiveError when the file cannot be read.
std::vector<std::string> ReadNameList(const std::string &listPath);

} // namespace suite
