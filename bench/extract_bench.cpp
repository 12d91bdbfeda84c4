// How fast the suite archive program extracts: 40 files of 256 MiB in all, stored in a
// self-extracting file, against `cp -r` of the same files on the same disk.
#include "suite/archive/Extract.h"
#include "suite/archive/Pack.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 40;
constexpr int64_t kFileSize = 256LL * 1024 * 1024 / kFiles;

// The files, the packed program and a folder to extract into, under /tmp; made before the
// first timing and removed at exit.
class ScratchArchive {
  public:
    ScratchArchive() {
        char pattern[] = "/tmp/kv-extract-XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "";
        std::filesystem::create_directories(Files());
        std::vector<char> block(kFileSize);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = char(i * 2654435761u >> 24);
        std::vector<std::string> names;
        for (int i = 0; i < kFiles; ++i) {
            names.push_back(i == kFiles - 1 ? "viewer.exe" : "file" + std::to_string(i));
            std::ofstream(folder_ + "/files/" + names.back(), std::ios::binary)
                .write(block.data(), std::streamsize(block.size()));
        }
        std::ofstream(folder_ + "/stub", std::ios::binary) << "stub";
        suite::PackArchive(folder_ + "/stub", Program(), Files(), names);
    }
    ~ScratchArchive() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Files() const { return folder_ + "/files"; }
    std::string Program() const { return folder_ + "/KVshar.exe"; }
    std::string Target() const { return folder_ + "/target"; }

  private:
    std::string folder_;
};

const ScratchArchive &Archive() {
    static const ScratchArchive archive;
    return archive;
}

void ExtractSuiteArchive(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Archive().Target());
        state.ResumeTiming();
        if (!suite::Extract(Archive().Program(), Archive().Target()).ok)
            state.SkipWithError("extraction failed");
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
}

void CopyFolderWithCp(benchmark::State &state) {
    const std::string command = "cp -r '" + Archive().Files() + "' '" + Archive().Target() + "'";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Archive().Target());
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
}

} // namespace

BENCHMARK(ExtractSuiteArchive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyFolderWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
