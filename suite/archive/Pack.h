#pragma once
// Building a self-extracting program: a stub program, a zip of the suite's files behind it,
// and the trailer that tells the stub where the zip lies.
#include <string>
#include <vector>

namespace suite {

// How a listed file is named in the archive: by its name as listed, or by its file name
// alone, for an archive that extracts every file into one folder.
enum class EntryNaming { AsListed, ByFileName };

// How the files' bytes are kept: stored as they are, or deflated, which makes a smaller
// download at the price of inflating them on extraction.
enum class EntryCompression { Stored, Deflated };

// Writes `outPath` as the stub's bytes, a zip of the files `names` under `rootFolder`
// (names relative to it, '/' between folders, in list order, stored or deflated as
// `compression` says) and the trailer. Throws ArchiveError when a file cannot be read, a name is
// not a safe relative name, two entries would have the same name ignoring case, or the output
// cannot be written.
void PackArchive(const std::string &stubPath, const std::string &outPath,
                 const std::string &rootFolder, const std::vector<std::string> &names,
                 EntryNaming naming = EntryNaming::AsListed,
                 EntryCompression compression = EntryCompression::Stored);

// The names of a list file, one per line; line ends may be LF or CR LF, blank lines and
// lines starting with '#' are skipped. Throws ArchiveError when the file cannot be read.
std::vector<std::string> ReadNameList(const std::string &listPath);

} // namespace suite
