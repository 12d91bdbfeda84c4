#include "suite/archive/Extract.h"
#include "platform/os/Names.h"
#include "suite/archive/ArchiveError.h"
#include "suite/archive/ArchiveFile.h"
#include "suite/archive/EntryData.h"
#include "suite/archive/EntryNames.h"
#include "suite/archive/HostFolder.h"
#include "suite/archive/ZipDirectory.h"
#include <algorithm>
#include <cctype>
#include <deque>
#include <future>
#include <optional>
#include <set>

namespace suite {
namespace {

[[noreturn]] void FailRefused(const std::string &name) {
    throw ArchiveError("The archive holds an entry that may not be extracted: \"" +
                       PrintableName(name) + "\".");
}

// One extraction from start to end. The marker is written under a scratch name, and
// renamed only after every other file is complete and closed.
//
// Two files are written at once, each on a thread of its own with a writer of its own, so that
// on two processors one file's copy or inflation runs beside the next one's. Files are created,
// and reported complete, on this thread in the archive's order, and an error is the one the
// earliest failing entry gives, as when they were written one by one.
class Extraction {
  public:
    Extraction(const std::string &destFolder, const FileCompleted &onFileCompleted)
        : destFolder_(destFolder), folder_(destFolder), onFileCompleted_(onFileCompleted) {}

    void Run(const std::string &archivePath);
    void RemoveMarker();
    int FilesWritten() const { return filesWritten_; }

  private:
    struct Writing {
        std::future<void> done;
        std::string name;
        bool marker;
    };

    void JudgeEntry(const ZipEntryInfo &entry);
    void ExtractEntries(const ArchiveFile &archive, const ZipDirectory &directory);
    void ExtractEntry(const ArchiveFile &archive, const ZipDirectory &directory,
                      const ZipEntryInfo &entry);
    void StartWriting(const ArchiveFile &archive, const ZipEntryInfo &entry, uint64_t dataOffset,
                      LockedFile file, bool marker);
    void FinishOldest();
    void FinishWriting();
    void AbandonWriting();
    void PlaceMarker();
    void Completed(const std::string &name);
    void RefuseSecond(const std::string &name);

    std::string destFolder_;
    HostFolder folder_;
    EntryWriter writers_[2];
    size_t started_ = 0;
    std::deque<Writing> writing_;
    const FileCompleted &onFileCompleted_;
    std::optional<std::string> markerName_;
    std::set<std::string> fileNames_; // in lower case
    int filesWritten_ = 0;
};

void Extraction::Run(const std::string &archivePath) {
    // A marker left by an earlier run would tell the installer to go ahead at once.
    RemoveMarker();
    const ArchiveFile archive(archivePath);
    const ZipDirectory directory = ReadZipDirectory(archive.Reader(), archive.PayloadSize());
    for (const auto &entry : directory.entries)
        JudgeEntry(entry);
    ExtractEntries(archive, directory);
    PlaceMarker();
}

// Every file still being written lies before an entry refused here, so its error comes first;
// none is left writing once this returns or throws.
void Extraction::ExtractEntries(const ArchiveFile &archive, const ZipDirectory &directory) {
    try {
        for (const auto &entry : directory.entries)
            ExtractEntry(archive, directory, entry);
    } catch (...) {
        FinishWriting();
        throw;
    }
    FinishWriting();
}

void Extraction::RemoveMarker() {
    folder_.RemoveFile(kMarkerName);
    folder_.RemoveFile(kPartialMarkerName);
    if (markerName_) folder_.RemoveFile(*markerName_);
}

std::string FolderName(const ZipEntryInfo &entry) {
    std::string name = entry.name;
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    return name;
}

// Every entry is judged before the first is written, so that an archive with an entry that may
// not be extracted leaves nothing behind. A name whose path in the folder the target system
// would refuse as too long is refused too.
void Extraction::JudgeEntry(const ZipEntryInfo &entry) {
    const std::string name = entry.kind == EntryKind::Folder ? FolderName(entry) : entry.name;
    if (!IsSafeEntryName(name) || destFolder_.size() + 1 + name.size() > os::kLongestFilePath)
        FailRefused(name);
    if (entry.kind == EntryKind::Folder && entry.size != 0) FailRefused(name);
    if (entry.kind == EntryKind::File) RefuseSecond(name);
    if (entry.kind != EntryKind::File && entry.kind != EntryKind::Folder) FailRefused(name);
}

void Extraction::ExtractEntry(const ArchiveFile &archive, const ZipDirectory &directory,
                              const ZipEntryInfo &entry) {
    const std::string &name = entry.name;
    if (entry.kind == EntryKind::Folder) return folder_.MakeFolder(FolderName(entry));
    const bool marker = IsMarkerName(name);
    const uint64_t dataOffset = EntryDataOffset(archive.Reader(), directory, entry);
    LockedFile file = folder_.CreateFile(marker ? kPartialMarkerName : name, entry.executable);
    StartWriting(archive, entry, dataOffset, std::move(file), marker);
}

// The writer of the file before is still busy with it, so this one takes the other.
void Extraction::StartWriting(const ArchiveFile &archive, const ZipEntryInfo &entry,
                              uint64_t dataOffset, LockedFile file, bool marker) {
    EntryWriter &writer = writers_[started_++ % 2];
    auto write = [&archive, &entry, dataOffset, &writer, file = std::move(file)]() mutable {
        writer.Write(archive, entry, dataOffset, file);
        file.Close();
    };
    writing_.push_back({std::async(std::launch::async, std::move(write)), entry.name, marker});
    if (writing_.size() > 1) FinishOldest();
}

// A file that failed ends the extraction once the files after it have ended too.
void Extraction::FinishOldest() {
    Writing oldest = std::move(writing_.front());
    writing_.pop_front();
    try {
        oldest.done.get();
    } catch (...) {
        AbandonWriting();
        throw;
    }
    if (oldest.marker) {
        markerName_ = oldest.name;
    } else {
        Completed(oldest.name);
    }
}

void Extraction::FinishWriting() {
    while (!writing_.empty())
        FinishOldest();
}

void Extraction::AbandonWriting() {
    for (Writing &writing : writing_)
        writing.done.wait();
    writing_.clear();
}

// Two entries that the target system would take for one file would overwrite each other,
// the later one winning without a word; the packer refuses them, and so does the extraction.
void Extraction::RefuseSecond(const std::string &name) {
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!fileNames_.insert(folded).second)
        throw ArchiveError("The archive holds \"" + PrintableName(name) + "\" twice.");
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
