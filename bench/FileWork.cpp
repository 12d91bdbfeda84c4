#include "FileWork.h"
#include "Harness.h"
#include "suite/archive/Pack.h"
#include "suite/archive/Trailer.h"
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bench {
namespace {

namespace fs = std::filesystem;
constexpr int kFiles = 40;

// Bytes that deflate about as well as a program's files do: text of words and numbers, and
// now and then a run of bytes that do not deflate at all, like pictures already packed.
class SuiteBytes {
  public:
    explicit SuiteBytes(uint32_t seed) : state_(seed * 2654435761u + 1) {
        for (auto &word : words_) {
            const int length = 2 + static_cast<int>(Next() % 9);
            for (int i = 0; i < length; ++i)
                word += static_cast<char>('a' + Next() % 26);
        }
    }
    void Fill(std::string &out, size_t size) {
        out.clear();
        while (out.size() < size) {
            if (Next() % 64 == 0) {
                for (int i = 0; i < 512; ++i)
                    out += static_cast<char>(Next() >> 7);
            }
            for (int i = 0; i < 12; ++i)
                out += words_[Next() % words_.size()] + ' ';
            out += std::to_string(Next() % 100000) + "\r\n";
        }
        out.resize(size);
    }

  private:
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    uint32_t state_;
    std::array<std::string, 512> words_;
};

struct SuiteData {
    std::string files, list, big, storedProgram, deflatedProgram, deflatedZip;
};

std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    for (int i = 0; i + 1 < kFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file%02d.dat", i);
        names.push_back(name);
    }
    names.push_back("viewer.exe");
    return names;
}

void WriteSuiteFiles(const FileWorkSetup &setup, const SuiteData &data) {
    fs::create_directories(data.files);
    SuiteBytes bytes(7);
    std::string content;
    std::ofstream list(data.list);
    const auto names = FileNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const uint64_t size = setup.totalBytes / kFiles + (i < setup.totalBytes % kFiles);
        bytes.Fill(content, size);
        std::ofstream(data.files + "/" + names[i], std::ios::binary) << content;
        list << names[i] << "\n";
    }
}

void WriteZipAlone(const std::string &program, const std::string &zip) {
    std::ifstream in(program, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    suite::TrailerBytes trailer;
    std::copy(whole.end() - suite::kTrailerSize, whole.end(), trailer.begin());
    const auto range = suite::DecodeTrailer(trailer, whole.size());
    std::ofstream(zip, std::ios::binary) << whole.substr(range->offset, range->size);
}

// Made once for a given size and kept for later runs, as deflating a gibibyte takes a while.
SuiteData PrepareData(const FileWorkSetup &setup) {
    const std::string base = setup.scratch + "/data-" + std::to_string(setup.totalBytes);
    SuiteData data{base + "/files",      base + "/list",         base + "/big.bin",
                   base + "/stored.exe", base + "/deflated.exe", base + "/deflated.zip"};
    if (fs::exists(base + "/ready")) return data;
    fs::remove_all(base);
    std::fprintf(stderr, "Making %s (once)...\n", base.c_str());
    WriteSuiteFiles(setup, data);
    RunCommand({"sh", "-c", "cat '" + data.files + "'/* > '" + data.big + "'"});
    std::ofstream(base + "/stub", std::ios::binary) << "a stand-in for the stub program";
    const auto names = FileNames();
    suite::PackArchive(base + "/stub", data.storedProgram, data.files, names);
    suite::PackArchive(base + "/stub", data.deflatedProgram, data.files, names,
                       {.compression = suite::EntryCompression::Deflated});
    WriteZipAlone(data.deflatedProgram, data.deflatedZip);
    std::ofstream(base + "/ready") << "ready\n";
    return data;
}

// Reads every source once, so that every round finds them in the page cache.
void WarmUp(const SuiteData &data) {
    for (const auto &path : {data.big, data.storedProgram, data.deflatedProgram, data.deflatedZip})
        RunCommand({"cat", path});
    RunCommand({"sh", "-c", "cat '" + data.files + "'/*"});
}

// A run that fails has no time worth showing: the table stops there.
Cost Time(const Command &command) {
    const RunResult result = RunCommand(command);
    if (result.exitCode != 0) std::exit(1);
    return {result.seconds, result.cpuSeconds};
}

std::string Round(const FileWorkSetup &setup, const std::string &what, int round) {
    return setup.scratch + "/" + what + "-" + std::to_string(round);
}

void Remove(const std::vector<std::string> &paths) {
    for (const auto &path : paths)
        fs::remove_all(path);
}

} // namespace

void RunFileWork(const FileWorkSetup &setup) {
    fs::create_directories(setup.scratch);
    const SuiteData data = PrepareData(setup);
    WarmUp(data);
    const auto dest = [&](const char *what) {
        return [&setup, what](int round) { return Round(setup, what, round); };
    };
    const auto ours = dest("ours"), theirs = dest("theirs");
    const auto tidy = [&](int round, Side side) {
        Remove({side == Side::Ours ? ours(round) : theirs(round)});
    };
    const std::string size = std::to_string(setup.totalBytes >> 20) + " MiB";
    const auto row = [&](const std::string &work, const std::string &reference, double goal,
                         double cpuGoal, PairedWork pair) {
        if (work.find(setup.only) == std::string::npos) return;
        if (!pair.tidy) pair.tidy = tidy;
        LogLoad(work);
        const Figures figures = RunPairs(pair, setup.rounds);
        PrintRow({work, Seconds(Median(figures.ours)),
                  reference + ", " + Seconds(Median(figures.reference)), figures, goal, cpuGoal});
    };

    row("Staging: one file of " + size + " to a new name", "`cp` to a new name", 1.05, 0,
        {.ours =
             [&](int r) {
                 return Time({setup.kvbench, "stage", data.big, ours(r)});
             },
         .reference =
             [&](int r) {
                 return Time({"cp", data.big, theirs(r)});
             }});

    // Placement takes its files away from the scratch folder, so each round places copies made
    // for it. As in an installation, both folders lie right below the root of a drive, which
    // ours names by its letter, and the files stay on it, where a placement is a rename's work:
    // the reference renames them with `mv` into a folder made for it beforehand, while ours
    // makes its folder and removes the emptied one too.
    const std::string drive = setup.scratch + "/drive";
    fs::create_directories(drive);
    setenv("KESTROVA_DRIVES", ("c=" + drive).c_str(), 1);
    const auto folderName = [](int r, const std::string &side) {
        return side + "-" + std::to_string(r);
    };
    const auto target = [&](int r, const std::string &side) {
        return drive + "/" + folderName(r, side);
    };
    const auto source = [&](int r, const std::string &side) { return target(r, side) + "-src"; };
    const auto onDrive = [&](int r, const std::string &side) {
        return "c:\\" + folderName(r, side);
    };
    const auto names = FileNames();
    row("Placement: a suite of " + size + " in 40 files, on the same drive",
        "`mv` of the 40 files into a new folder", 1.5, 0,
        {.prepare =
             [&](int r) {
                 for (const char *side : {"ours", "theirs"})
                     RunCommand({"cp", "-r", data.files, source(r, side)});
                 fs::create_directory(target(r, "theirs"));
             },
         .ours =
             [&](int r) {
                 return Time({setup.kvbench, "place", onDrive(r, "ours") + "-src",
                              onDrive(r, "ours"), data.list});
             },
         .reference =
             [&](int r) {
                 Command move = {"mv", "-t", target(r, "theirs")};
                 for (const auto &name : names)
                     move.push_back(source(r, "theirs") + "/" + name);
                 return Time(move);
             },
         .tidy =
             [&](int r, Side side) {
                 const char *name = side == Side::Ours ? "ours" : "theirs";
                 Remove({target(r, name), source(r, name)});
             }});

    row("Extraction: " + size + " stored", "`cp -r` of the same files", 1.3, 2.0,
        {.ours =
             [&](int r) {
                 return Time({setup.kvbench, "extract", data.storedProgram, ours(r)});
             },
         .reference =
             [&](int r) {
                 return Time({"cp", "-r", data.files, theirs(r)});
             }});

    row("Extraction: " + size + " deflated", "`unzip` of the same zip", 0.5, 0,
        {.ours =
             [&](int r) {
                 return Time({setup.kvbench, "extract", data.deflatedProgram, ours(r)});
             },
         .reference =
             [&](int r) {
                 return Time({"unzip", "-q", data.deflatedZip, "-d", theirs(r)});
             }});
}

} // namespace bench
