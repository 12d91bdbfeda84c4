#pragma once
// Building a self-extracting program: a stub program, a zip of the suite's files behind it,
// and the trailer that tells the stub where the zip lies.
#include <ctime>
#include <string>
#include <vector>

namespace suite {

// How a listed file is named in the archive: by its name as listed, or by its file name
// alone, for an archive that extracts every file into one folder.
enum class EntryNaming { AsListed, ByFileName };

// How the files' bytes are kept: stored as they are, or deflated, which makes a smaller
// download at the price of inflating them on extraction.
enum class EntryCompression { Stored, Deflated };

// The time every entry carries unless another is given: the same files always give the same
// archive, whenever they were made.
inline constexpr time_t kDefaultEntryTime = 946684800; // 2000-01-01 00:00:00 UTC

struct PackOptions {
    EntryNaming naming = EntryNaming::AsListed;
    EntryCompression compression = EntryCompression::Stored;
    // Seconds since 1970 (UTC), written as every entry's time.
    time_t entryTime = kDefaultEntryTime;
};

// Writes `outPath` as the stub's bytes, a zip of the files `names` under `rootFolder`
// (names relative to it, '/' between folders, in list order, named, stored or deflated and
// stamped as `options` say) and the trailer. Throws ArchiveError when a file cannot be read, a
// name is not a safe relative name, two entries would have the same name ignoring case, or the
// output cannot be written.
void PackArchive(const std::string &stubPath, const std::string &outPath,
                 const std::string &rootFolder, const std::vector<std::string> &names,
                 const PackOptions &options = {});

// Writes `outPath` as the zip alone, with no stub and no trailer: a plain zip of the files,
// as PackArchive writes it. Throws ArchiveError as PackArchive does.
void PackZip(const std::string &outPath, const std::string &rootFolder,
             const std::vector<std::string> &names, const PackOptions &options = {});

// The names of a list file, one per line; line ends may be LF or CR LF, blank lines and
// lines starting with '#' are skipped. Throws ArchiveError when the file cannot be read.
std::vector<std::string> ReadNameList(const std::string &listPath);

} // namespace suite
