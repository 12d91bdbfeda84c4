// How fast the installer's copy moves a large file: TFileStream::CopyFrom (inside the kernel
// where it can), the buffered way it falls back to, and `cp` as the reference.
#include "platform/rtl/FileStream.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t kFileSize = 256LL * 1024 * 1024;

// One large source file in a scratch folder under /tmp, made before the first timing and
// removed at exit.
class ScratchFiles {
  public:
    ScratchFiles() {
        char pattern[] = "/tmp/kv-filecopy-XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "";
        std::ofstream out(Source(), std::ios::binary);
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 2654435761u >> 24);
        for (int64_t written = 0; written < kFileSize; written += block.size())
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    ~ScratchFiles() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    std::string Source() const { return folder_ + "/source.bin"; }
    std::string Dest() const { return folder_ + "/dest.bin"; }

  private:
    std::string folder_;
};

const ScratchFiles &Files() {
    static const ScratchFiles files;
    return files;
}

void CopyFromStream(benchmark::State &state) {
    Files();
    for (auto _ : state) {
        TFileStream from(Files().Source(), fmOpenRead | fmShareExclusive);
        TFileStream to(Files().Dest(), fmCreate);
        to.CopyFrom(from, from.Size());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void CopyThroughBuffer(benchmark::State &state) {
    Files();
    for (auto _ : state) {
        const os::FileHandle from = os::OpenForReading(Files().Source(), true);
        const os::FileHandle to = os::CreateExclusive(Files().Dest());
        if (os::CopyBytesBuffered(from, to, kFileSize) != os::CopyOutcome::Complete)
            state.SkipWithError("buffered copy failed");
        os::CloseFile(to);
        os::CloseFile(from);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void CopyWithCp(benchmark::State &state) {
    const std::string command = "cp '" + Files().Source() + "' '" + Files().Dest() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

} // namespace

BENCHMARK(CopyFromStream)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(CopyThroughBuffer)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(CopyWithCp)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

BENCHMARK_MAIN();
