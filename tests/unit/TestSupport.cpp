#include "tests/unit/TestSupport.h"
#include "platform/forms/Application.h"
#include "platform/graphics/Bmp.h"
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#ifdef _WIN32
#include <windows.h>
#endif

// A random name, taken only if nobody has it yet, so that tests running at once never share
// a folder; the same on every system the tests run on. The full name has no link in it, so
// that what the tests compare with the os layer's answers is the same path.
std::filesystem::path MakeTempFolder(const std::string &prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = std::filesystem::temp_directory_path() /
                               (prefix + std::to_string(random()) + std::to_string(random()));
        if (std::filesystem::create_directory(candidate))
            return std::filesystem::canonical(candidate);
    }
    throw std::runtime_error("cannot make a folder under " +
                             std::filesystem::temp_directory_path().string());
}

void SetVariable(const char *name, const std::string &value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// The system's C library on Windows removes a variable that is set to nothing.
void UnsetVariable(const char *name) {
#ifdef _WIN32
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

TScratchFolder::TScratchFolder()
    : path_(MakeTempFolder("kv-test-")), previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path_);
}

TScratchFolder::~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::filesystem::path &path, const std::vector<uint8_t> &bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteText(const std::filesystem::path &path, const std::string &text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void WriteBmpFile(const std::filesystem::path &path, const TBitmap &picture) {
    WriteBytes(path, EncodeBmp(picture));
}

std::string TestNameOf(const std::string &description) {
    std::string name;
    bool wordStart = true;
    for (const unsigned char c : description) {
        if (c == '\'') continue; // "row's" is one word
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(c)) : char(c);
        wordStart = false;
    }
    return name;
}

static THeadlessDisplay *recorder = nullptr;
static std::unique_ptr<THeadlessDisplay> recorderOwner;

void ResetApplication() {
    Application.Reset();
    recorderOwner = std::make_unique<THeadlessDisplay>();
    recorder = recorderOwner.get();
    Application.SetDisplay(recorder);
}

const std::vector<TErrorBoxRecord> &ErrorBoxes() { return recorder->ErrorBoxes; }

const std::vector<std::string> &CopiedTexts() { return recorder->Copied; }

#ifdef _WIN32
// Wine answers the question but keeps no count: a count still at nothing when a test asks,
// after all this program has read, is taken for none.
int64_t BytesReadSoFar() {
    IO_COUNTERS counters{};
    if (!GetProcessIoCounters(GetCurrentProcess(), &counters) || counters.ReadTransferCount == 0)
        return -1;
    return int64_t(counters.ReadTransferCount);
}
#else
int64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}
#endif
