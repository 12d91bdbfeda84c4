#pragma once
// Fixtures for the suite archive program's tests: a scratch folder, packed programs and zips
// made by hand with libarchive's writer, for archives our packer would never write.
#include "suite/archive/EntryNames.h"
#include "suite/archive/Extract.h"
#include "suite/archive/Pack.h"
#include "suite/archive/Trailer.h"
#include <archive.h>
#include <archive_entry.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <unistd.h>

namespace archive_test {

namespace fs = std::filesystem;
using namespace suite;

inline std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const fs::path &path, const std::string &bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char &c : bytes)
        c = static_cast<char>(generator());
    return bytes;
}

// One entry of a zip made by hand.
struct ZipEntry {
    ZipEntry(std::string entryName, std::string entryContent, unsigned entryType = AE_IFREG,
             std::string entryLinkTarget = "")
        : name(std::move(entryName)), content(std::move(entryContent)), type(entryType),
          linkTarget(std::move(entryLinkTarget)) {}

    std::string name;
    std::string content;
    unsigned type;
    std::string linkTarget;
};

inline la_ssize_t AppendToString(archive *, void *out, const void *data, size_t size) {
    static_cast<std::string *>(out)->append(static_cast<const char *>(data), size);
    return static_cast<la_ssize_t>(size);
}

// Gives the central directory's record of `name` another file type. The zip writer stores only
// files, folders and links, but a zip's mode bits can say anything.
inline void RetypeInCentralDirectory(std::string &zip, const std::string &name, unsigned type) {
    for (size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
         at = zip.find("PK\x01\x02", at + 4)) {
        if (zip.compare(at + 46, name.size(), name) != 0) continue;
        const unsigned mode = type | 0644;
        zip[at + 40] = static_cast<char>(mode & 0xFF);
        zip[at + 41] = static_cast<char>(mode >> 8);
    }
}

// Calls `edit` with the offset of each central directory record of `name` and of its local
// header.
template <typename Edit> void EditRecordsOf(std::string &zip, const std::string &name, Edit edit) {
    for (const char *signature : {"PK\x01\x02", "PK\x03\x04"}) {
        const size_t nameAt = std::string(signature) == "PK\x01\x02" ? 46 : 30;
        for (size_t at = zip.find(signature); at != std::string::npos;
             at = zip.find(signature, at + 4)) {
            if (zip.compare(at + nameAt, name.size(), name) == 0) edit(at, nameAt == 46);
        }
    }
}

// `options` are the zip writer's, e.g. "zip:zip64,zip:compression=deflate".
inline std::string MakeZip(const std::vector<ZipEntry> &entries, const std::string &options = "") {
    std::string zip;
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_zip_set_compression_store(writer);
    if (!options.empty()) {
        EXPECT_EQ(archive_write_set_options(writer, options.c_str()), ARCHIVE_OK) << options;
    }
    archive_write_set_bytes_in_last_block(writer, 1);
    archive_write_open2(writer, &zip, nullptr, AppendToString, nullptr, nullptr);
    for (const auto &item : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.c_str());
        const bool writable =
            item.type == AE_IFREG || item.type == AE_IFDIR || item.type == AE_IFLNK;
        archive_entry_set_filetype(entry, writable ? item.type : AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        if (!item.linkTarget.empty()) archive_entry_set_symlink(entry, item.linkTarget.c_str());
        archive_entry_set_size(entry, static_cast<la_int64_t>(item.content.size()));
        archive_write_header(writer, entry);
        archive_write_data(writer, item.content.data(), item.content.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    for (const auto &item : entries) {
        if (item.type != AE_IFREG && item.type != AE_IFDIR && item.type != AE_IFLNK) {
            RetypeInCentralDirectory(zip, item.name, item.type);
        }
    }
    return zip;
}

inline const std::string kStub = "\x7f"
                                 "ELF a stand-in for the stub program";

inline std::string JoinProgram(const std::string &zip) {
    const TrailerBytes trailer = EncodeTrailer({kStub.size(), zip.size()});
    return kStub + zip + std::string(trailer.begin(), trailer.end());
}

class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kvarchive-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        dest_ = work_ / "KV temp_archive";
    }
    void TearDown() override { fs::remove_all(work_); }

    // Packs the files of `tree`, in the order given, with our packer onto the stub.
    fs::path Pack(const std::vector<std::pair<std::string, std::string>> &tree,
                  EntryCompression compression = EntryCompression::Stored) {
        std::vector<std::string> names;
        for (const auto &[name, content] : tree) {
            WriteBytes(work_ / "tree" / name, content);
            names.push_back(name);
        }
        WriteBytes(work_ / "stub", kStub);
        PackArchive((work_ / "stub").string(), Program().string(), (work_ / "tree").string(), names,
                    EntryNaming::AsListed, compression);
        return Program();
    }
    fs::path WriteProgram(const std::string &bytes) {
        WriteBytes(Program(), bytes);
        return Program();
    }
    fs::path Program() const { return work_ / "KVtemp_1.exe"; }
    ExtractResult ExtractProgram(const FileCompleted &onFileCompleted = {}) {
        return Extract(Program().string(), dest_.string(), onFileCompleted);
    }
    bool MarkerExists() const { return fs::exists(fs::symlink_status(dest_ / kMarkerName)); }
    std::set<std::string> FilesIn(const fs::path &folder) const {
        std::set<std::string> names;
        for (const auto &item : fs::recursive_directory_iterator(folder)) {
            names.insert(fs::relative(item.path(), folder).string());
        }
        return names;
    }

    fs::path work_;
    fs::path dest_;
};

inline const std::vector<std::pair<std::string, std::string>> kTree = {
    {"Kestrova.exe", "the suite's main program"},
    {"viewer.exe", RandomBytes(3000, 1)},
    {"Frontend/big.dat", RandomBytes(2'600'000, 2)},
    {"readme.txt", "Read me first.\r\n"},
    {"empty.txt", ""},
};

} // namespace archive_test
