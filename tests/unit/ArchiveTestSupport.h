#pragma once
// Fixtures for the suite archive program's tests: a scratch folder, and archive programs of
// zips made by hand (ZipBytes.h), among them archives our packer would never write.
#include "platform/os/FileHandles.h"
#include "suite/archive/EntryNames.h"
#include "suite/archive/Extract.h"
#include "suite/archive/Trailer.h"
#include "tests/unit/TestSupport.h"
#include "tests/unit/ZipBytes.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>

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

// Folders joined by links, for the cases of a link already lying in the way: `outside`, a
// folder `holder` whose "Frontend" is a link to `outside`, and `link`, a link to `outside`
// in the place of a folder.
struct LinkedFolders {
    fs::path outside, holder, link;
};

inline const std::string kStub = "\x7f"
                                 "ELF a stand-in for the stub program";

inline std::string JoinProgram(const std::string &zip) {
    const TrailerBytes trailer = EncodeTrailer({kStub.size(), zip.size()});
    return kStub + zip + std::string(trailer.begin(), trailer.end());
}

class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        work_ = MakeTempFolder("kvarchive-");
        dest_ = work_ / "KV temp_archive";
    }
    void TearDown() override {
        fs::remove_all(work_);
        if (runnersLinks_) EmptyRunnersLinks(*runnersLinks_);
    }

    // The archive program of the files of `tree`, in the order given.
    fs::path MakeProgram(const std::vector<std::pair<std::string, std::string>> &tree,
                         const ZipOptions &options = {}) {
        std::vector<ZipEntry> entries;
        entries.reserve(tree.size());
        for (const auto &[name, content] : tree)
            entries.emplace_back(name, content);
        return WriteProgram(JoinProgram(MakeZip(entries, options)));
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
            names.insert(fs::relative(item.path(), folder).generic_string());
        }
        return names;
    }

    // The test's linked folders, empty; none where they cannot be had (WhyNoLinks says why).
    std::optional<LinkedFolders> Links() {
#ifdef _WIN32
        const char *drive = std::getenv("KV_DRIVE_LINKS");
        if (!drive || !drive[0]) return std::nullopt;
        const fs::path root = std::string(1, drive[0]) + ":\\";
        runnersLinks_ = LinkedFolders{root / "outside", root / "holder", root / "link"};
        EmptyRunnersLinks(*runnersLinks_);
        return runnersLinks_;
#else
        const LinkedFolders links{work_ / "outside", work_ / "holder", work_ / "link"};
        fs::create_directories(links.outside);
        fs::create_directories(links.holder);
        fs::create_directory_symlink(links.outside, links.holder / "Frontend");
        fs::create_directory_symlink(links.outside, links.link);
        return links;
#endif
    }
    // A program under Wine cannot make a link (CreateSymbolicLink is not implemented there),
    // so on Windows the test runner makes them.
    static constexpr const char *kWhyNoLinks =
        "the test runner named no drive with links made for the tests (KV_DRIVE_LINKS)";

    fs::path work_;
    fs::path dest_;

  private:
    // The runner's folders outlive the test: what a test wrote into them goes, the links stay.
    static void EmptyRunnersLinks(const LinkedFolders &links) {
        std::error_code ignored;
        for (const fs::path &folder : {links.outside, links.holder}) {
            for (const auto &entry : fs::directory_iterator(folder, ignored)) {
                if (entry.path().filename() != "Frontend") fs::remove_all(entry.path(), ignored);
            }
        }
    }

    std::optional<LinkedFolders> runnersLinks_;
};

inline const std::vector<std::pair<std::string, std::string>> kTree = {
    {"Kestrova.exe", "the suite's main program"},
    {"viewer.exe", RandomBytes(3000, 1)},
    {"Frontend/big.dat", RandomBytes(2'600'000, 2)},
    {"readme.txt", "Read me first.\r\n"},
    {"empty.txt", ""},
};

} // namespace archive_test
