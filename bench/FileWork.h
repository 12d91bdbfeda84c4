#pragma once
// The file work of the installer and the suite archive program against `cp`, `cp -r` + `rm -r`
// and `unzip`, on a suite of 40 files of together `totalBytes` in `scratch`.
#include <cstdint>
#include <string>

namespace bench {

struct FileWorkSetup {
    std::string scratch; // a folder on the disk to measure, made if missing
    std::string kvbench; // our side's program
    uint64_t totalBytes = 1ULL << 30;
    int rounds = 7;
    std::string only; // when set, only the rows whose name holds it
};

void RunFileWork(const FileWorkSetup &setup);

} // namespace bench
