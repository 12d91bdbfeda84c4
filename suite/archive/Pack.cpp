#include "suite/archive/Pack.h"
#include "suite/archive/ArchiveError.h"
#include "suite/archive/EntryNames.h"
#include "suite/archive/LibArchive.h"
#include "suite/archive/Trailer.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace suite {
namespace {

namespace fs = std::filesystem;
constexpr size_t kCopyBlock = 1 << 20;

struct WriterDeleter {
    void operator()(archive *writer) const { archive_write_free(writer); }
};
using Writer = std::unique_ptr<archive, WriterDeleter>;

// The output file, counting what the zip writer hands it.
struct ZipSink {
    std::ofstream &out;
    uint64_t written = 0;

    static la_ssize_t Write(archive *writer, void *self, const void *data, size_t size) {
        auto &sink = *static_cast<ZipSink *>(self);
        sink.out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
        if (!sink.out) {
            archive_set_error(writer, EIO, "the output file could not be written");
            return ARCHIVE_FATAL;
        }
        sink.written += size;
        return static_cast<la_ssize_t>(size);
    }
};

[[noreturn]] void FailWriting(archive *writer) {
    const char *detail = archive_error_string(writer);
    throw ArchiveError(std::string("Could not write the archive (") +
                       (detail ? detail : "unknown error") + ").");
}

uint64_t CopyStub(const std::string &stubPath, std::ofstream &out) {
    std::ifstream stub(stubPath, std::ios::binary);
    if (!stub) throw ArchiveError("Could not open the stub " + stubPath + ".");
    out << stub.rdbuf();
    if (!out || !stub) throw ArchiveError("Could not copy the stub " + stubPath + ".");
    return static_cast<uint64_t>(out.tellp());
}

// A listed file and the name it gets in the archive.
struct PackedFile {
    std::string listed;
    std::string entryName;
};

// Checks every name before anything is written, so that a bad list leaves no half archive.
std::vector<PackedFile> PlanEntries(const std::vector<std::string> &names, EntryNaming naming) {
    std::vector<PackedFile> files;
    std::set<std::string> taken;
    for (const auto &name : names) {
        if (!IsSafeEntryName(name))
            throw ArchiveError("Not a safe archive name: \"" + name + "\".");
        const size_t slash = name.rfind('/');
        const bool byFileName = naming == EntryNaming::ByFileName && slash != std::string::npos;
        files.push_back({name, byFileName ? name.substr(slash + 1) : name});
        std::string folded = files.back().entryName;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (!taken.insert(folded).second) {
            throw ArchiveError("Two files would be named \"" + files.back().entryName + "\".");
        }
    }
    return files;
}

void AddFile(archive *writer, const fs::path &root, const PackedFile &file, time_t entryTime) {
    const fs::path source = root / file.listed;
    std::error_code error;
    const fs::file_status status = fs::status(source, error);
    const uintmax_t size = fs::file_size(source, error);
    if (!fs::is_regular_file(status) || error)
        throw ArchiveError("No such file: " + source.string() + ".");
    std::ifstream in(source, std::ios::binary);
    if (!in) throw ArchiveError("Could not open " + source.string() + ".");
    const bool executable = (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                        archive_entry_free);
    archive_entry_set_pathname(entry.get(), file.entryName.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), executable ? 0755 : 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    archive_entry_set_mtime(entry.get(), entryTime, 0);
    if (archive_write_header(writer, entry.get()) != ARCHIVE_OK) FailWriting(writer);
    std::vector<char> block(kCopyBlock);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        const auto got = static_cast<size_t>(in.gcount());
        if (archive_write_data(writer, block.data(), got) != static_cast<la_ssize_t>(got)) {
            FailWriting(writer);
        }
    }
    if (in.bad()) throw ArchiveError("Could not read " + source.string() + ".");
    if (archive_write_finish_entry(writer) != ARCHIVE_OK) FailWriting(writer);
}

void SetCompression(archive *writer, EntryCompression compression) {
    const int status = compression == EntryCompression::Deflated
                           ? archive_write_zip_set_compression_deflate(writer)
                           : archive_write_zip_set_compression_store(writer);
    if (status != ARCHIVE_OK) FailWriting(writer);
}

uint64_t WriteZip(std::ofstream &out, const std::string &rootFolder,
                  const std::vector<PackedFile> &files, const PackOptions &options) {
    // The sink outlives the writer: freeing a writer that an error left open still writes
    // to its sink.
    ZipSink sink{out};
    Writer writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    SetCompression(writer.get(), options.compression);
    archive_write_set_bytes_per_block(writer.get(), static_cast<int>(kCopyBlock));
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    if (archive_write_open2(writer.get(), &sink, nullptr, ZipSink::Write, nullptr, nullptr) !=
        ARCHIVE_OK) {
        FailWriting(writer.get());
    }
    for (const auto &file : files)
        AddFile(writer.get(), rootFolder, file, options.entryTime);
    if (archive_write_close(writer.get()) != ARCHIVE_OK) FailWriting(writer.get());
    return sink.written;
}

std::ofstream CreateOutput(const std::string &outPath) {
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out) throw ArchiveError("Could not create " + outPath + ".");
    return out;
}

void CloseOutput(std::ofstream &out, const std::string &outPath) {
    out.close();
    if (!out) throw ArchiveError("Could not write " + outPath + ".");
}

} // namespace

void PackArchive(const std::string &stubPath, const std::string &outPath,
                 const std::string &rootFolder, const std::vector<std::string> &names,
                 const PackOptions &options) {
    const std::vector<PackedFile> files = PlanEntries(names, options.naming);
    std::ofstream out = CreateOutput(outPath);
    const uint64_t offset = CopyStub(stubPath, out);
    const uint64_t size = WriteZip(out, rootFolder, files, options);
    const TrailerBytes trailer = EncodeTrailer({offset, size});
    out.write(reinterpret_cast<const char *>(trailer.data()), trailer.size());
    CloseOutput(out, outPath);
}

void PackZip(const std::string &outPath, const std::string &rootFolder,
             const std::vector<std::string> &names, const PackOptions &options) {
    const std::vector<PackedFile> files = PlanEntries(names, options.naming);
    std::ofstream out = CreateOutput(outPath);
    WriteZip(out, rootFolder, files, options);
    CloseOutput(out, outPath);
}

std::vector<std::string> ReadNameList(const std::string &listPath) {
    std::ifstream list(listPath);
    if (!list) throw ArchiveError("Could not open the list " + listPath + ".");
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    if (list.bad()) throw ArchiveError("Could not read the list " + listPath + ".");
    return names;
}

} // namespace suite
