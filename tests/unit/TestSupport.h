#pragma once
// Shared fixtures: a scratch folder that is the current folder for the test's length,
// and access to the error boxes the headless display recorded.
#include "platform/forms/HeadlessDisplay.h"
#include "platform/graphics/Bitmap.h"
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the system's temp folder, made current; removed afterwards.
class TScratchFolder {
  public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder &) = delete;
    TScratchFolder &operator=(const TScratchFolder &) = delete;
    const std::filesystem::path &Path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// A fresh, empty folder under the system's temp folder, by its full name, whose name starts
// with `prefix`; the caller removes it.
std::filesystem::path MakeTempFolder(const std::string &prefix);

// Sets or removes an environment variable, the same way on every system the tests run on.
void SetVariable(const char *name, const std::string &value);
void UnsetVariable(const char *name);

// On Windows the drive table is the system's own drive letters, so a test that makes drives
// of its own folders runs only where the table comes from KESTROVA_DRIVES; the Windows side's
// drives are tested on drives of the test runner's (tests/windows/unit).
#ifdef _WIN32
inline constexpr bool kDrivesAreTheSystems = true;
#else
inline constexpr bool kDrivesAreTheSystems = false;
#endif
inline constexpr const char *kNoDriveTable =
    "the drive table is the system's own here: no drive can stand for a folder of the test's";

void WriteBytes(const std::filesystem::path &path, const std::vector<uint8_t> &bytes);
void WriteText(const std::filesystem::path &path, const std::string &text);
void WriteBmpFile(const std::filesystem::path &path, const TBitmap &picture);

// The bytes this process has read from files and pipes so far, as the kernel counts them;
// -1 where the system keeps no such count.
int64_t BytesReadSoFar();

// A case's description as a test name: its words joined, each capitalised, so that
// "cut inside the file header" runs as CutInsideTheFileHeader.
std::string TestNameOf(const std::string &description);

// The error boxes shown since the application was last reset.
const std::vector<TErrorBoxRecord> &ErrorBoxes();
// The texts put on the clipboard since the application was last reset, oldest first.
const std::vector<std::string> &CopiedTexts();
// Forgets every window and installs a fresh headless display.
void ResetApplication();
