#pragma once
// For tests only: a stand-in for the host's free-space figures, so that any amount of free
// space on a drive can be tried without mounting a file system. No program sets it, and
// nothing outside a program's own code (no variable, no file) can.
#include <cstdint>
#include <functional>
#include <string>

namespace os {

// Bytes free for an unprivileged user in a drive's host folder; -1 when unknown.
using FreeSpaceSource = std::function<int64_t(const std::string &hostFolder)>;

// DiskFree asks `source` instead of the host while this lives; the drive's folder must still
// exist, as for the host's figures.
class FreeSpaceForTests {
  public:
    explicit FreeSpaceForTests(FreeSpaceSource source);
    ~FreeSpaceForTests();
    FreeSpaceForTests(const FreeSpaceForTests &) = delete;
    FreeSpaceForTests &operator=(const FreeSpaceForTests &) = delete;

  private:
    FreeSpaceSource previous_;
};

} // namespace os
