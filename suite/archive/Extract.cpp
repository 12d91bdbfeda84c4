#include "suite/archive/Extract.h"
#include "suite/archive/ArchiveError.h"
#include "suite/archive/EntryNames.h"
#include "suite/archive/HostFolder.h"
#include "suite/archive/PayloadSource.h"
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <optional>

namespace suite {
namespace {

struct ReaderDeleter {
    void operator()(archive *reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ReaderDeleter>;

[[noreturn]] void FailDamaged(archive *reader) {
    const char *detail = archive_error_string(reader);
    throw ArchiveError(std::string("The archive is damaged (") +
                       (detail ? detail : "unreadable data") + ").");
}

[[noreturn]] void FailRefused(const std::string &name) {
    throw ArchiveError("The archive holds an entry that may not be extracted: \"" +
                       PrintableName(name) + "\".");
}

// One extraction from start to end. The marker is written under a scratch name, and
// renamed only after every other file is complete and closed.
class Extraction {
  public:
    Extraction(const std::string &destFolder, const FileCompleted &onFileCompleted)
        : folder_(destFolder), onFileCompleted_(onFileCompleted) {}

    void Run(const std::string &archivePath);
    void RemoveMarker();
    int FilesWritten() const { return filesWritten_; }

  private:
    void ExtractEntry(archive *reader, archive_entry *entry);
    void CopyData(archive *reader, LockedFile &file);
    void PlaceMarker();
    void Completed(const std::string &name);

    HostFolder folder_;
    const FileCompleted &onFileCompleted_;
    std::optional<std::string> markerName_;
    int filesWritten_ = 0;
};

void Extraction::Run(const std::string &archivePath) {
    // A marker left by an earlier run would tell the installer to go ahead at once.
    RemoveMarker();
    PayloadSource source(archivePath);
    Reader reader(archive_read_new());
    if (!reader) throw ArchiveError("There is not enough memory to read the archive.");
    archive_read_support_format_zip_seekable(reader.get());
    if (source.OpenReader(reader.get()) != ARCHIVE_OK) FailDamaged(reader.get());
    while (true) {
        archive_entry *entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) FailDamaged(reader.get());
        ExtractEntry(reader.get(), entry);
    }
    PlaceMarker();
}

void Extraction::RemoveMarker() {
    folder_.RemoveFile(kMarkerName);
    folder_.RemoveFile(kPartialMarkerName);
    if (markerName_) folder_.RemoveFile(*markerName_);
}

void Extraction::ExtractEntry(archive *reader, archive_entry *entry) {
    const char *pathname = archive_entry_pathname(entry);
    std::string name = pathname ? pathname : "";
    const auto type = archive_entry_filetype(entry);
    if (type == AE_IFDIR) {
        while (!name.empty() && name.back() == '/')
            name.pop_back();
        if (!IsSafeEntryName(name)) FailRefused(name);
        folder_.MakeFolder(name);
        return;
    }
    if (type != AE_IFREG || archive_entry_hardlink(entry) || !IsSafeEntryName(name)) {
        FailRefused(name);
    }
    const bool marker = IsMarkerName(name);
    if (marker && markerName_) throw ArchiveError("The archive holds viewer.exe twice.");
    const bool executable = (archive_entry_perm(entry) & 0100) != 0;
    LockedFile file = folder_.CreateFile(marker ? kPartialMarkerName : name, executable);
    CopyData(reader, file);
    file.Close();
    if (marker) {
        markerName_ = name;
    } else {
        Completed(name);
    }
}

// Writes each block as libarchive hands it over; a CRC mismatch comes back as a warning at
// the entry's end, so anything but a clean block or the end fails the extraction.
void Extraction::CopyData(archive *reader, LockedFile &file) {
    int64_t expectedOffset = 0;
    while (true) {
        const void *block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF) return;
        if (status != ARCHIVE_OK || offset != expectedOffset) FailDamaged(reader);
        file.Write(block, size);
        expectedOffset += static_cast<int64_t>(size);
    }
}

void Extraction::PlaceMarker() {
    if (!markerName_) throw ArchiveError("The archive holds no viewer.exe.");
    folder_.Rename(kPartialMarkerName, *markerName_);
    Completed(*markerName_);
}

void Extraction::Completed(const std::string &name) {
    ++filesWritten_;
    if (onFileCompleted_) onFileCompleted_(name);
}

} // namespace

ExtractResult Extract(const std::string &archivePath, const std::string &destFolder,
                      const FileCompleted &onFileCompleted) {
    ExtractResult result;
    std::optional<Extraction> extraction;
    try {
        extraction.emplace(destFolder, onFileCompleted);
        extraction->Run(archivePath);
        result.ok = true;
    } catch (const std::exception &failure) {
        result.reason = failure.what();
        if (extraction) extraction->RemoveMarker();
    }
    if (extraction) result.filesWritten = extraction->FilesWritten();
    return result;
}

} // namespace suite
