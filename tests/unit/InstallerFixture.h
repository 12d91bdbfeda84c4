#pragma once
// The installer started headless from a distribution folder on drive c, a plain folder of
// the test's own; further drives are tmpfs mounts of a size or a mode made to order. On
// Windows, where a drive letter cannot stand for a folder of the test's, drives c and d are
// two drives of the test runner's, emptied for each test.
#include "installer/Destination.h"
#include "installer/insterr.h"
#include "installer/instprog.h"
#include "installer/shinend.h"
#include "installer/shinmain.h"
#include "installer/shinmess.h"
#include "platform/forms/Application.h"
#include "platform/os/FileHandles.h"
#include "platform/os/Paths.h"
#include "tests/unit/TestSupport.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#ifndef _WIN32
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace installer_test {

using namespace installer;
namespace fs = std::filesystem;

// The captions of the windows shown, in the order the windows were created.
inline std::vector<std::string> ShownWindows() {
    std::vector<std::string> shown;
    for (const auto &form : Application.Forms())
        if (form->Visible()) shown.push_back(form->Caption);
    return shown;
}

// How things stood while the application's error box was open. The box is modal, so this
// is what the user saw behind it.
struct TErrorBoxMoment {
    std::string Caption;
    std::string Text;
    std::vector<std::string> Shown;
    int Progress = 0;
    std::string Status;
    std::string CurrentFolder;
};

class TMomentDisplay : public THeadlessDisplay {
  public:
    void ShowErrorBox(const std::string &caption, const std::string &text) override {
        THeadlessDisplay::ShowErrorBox(caption, text);
        Moments.push_back({caption, text, ShownWindows(), Form4->ProgressBar1.Position,
                           Form4->Label2.Caption, os::GetCurrentDir()});
    }
    std::vector<TErrorBoxMoment> Moments;
};

#ifdef _WIN32
// A drive of a size or a mode made to order is a mount, which the POSIX side alone can make;
// the Windows side's full and read-only drives are tested on the runner's (tests/windows/unit).
class TMount {
  public:
    TMount(const fs::path &, const std::string &) {}
    bool Mounted() const { return false; }
    std::string Why() const { return "a drive of a size or mode of its own is made by a mount"; }
    void MakeReadOnly() {}
};
#else
// A tmpfs mounted at a folder, unmounted when the test ends. Mounting needs root; where it
// is refused, Mounted() says so and Why() tells the reason for the skip.
class TMount {
  public:
    TMount(const fs::path &at, const std::string &options) : at_(at) {
        fs::create_directories(at);
        if (mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = "cannot mount a tmpfs here (mounting needs root): " +
                   std::string(std::strerror(errno));
    }
    ~TMount() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    TMount(const TMount &) = delete;
    TMount &operator=(const TMount &) = delete;

    bool Mounted() const { return mounted_; }
    const std::string &Why() const { return why_; }
    // Makes the drive read-only from now on, keeping what it holds.
    void MakeReadOnly() {
        if (mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            throw std::runtime_error("cannot remount read-only: " +
                                     std::string(std::strerror(errno)));
    }

  private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};
#endif

#ifdef _WIN32
// A share mode of 0 binds every later open, its holder's own program's included, so a file
// held by this program stands for one a running program holds.
class THeldFile {
  public:
    explicit THeldFile(const fs::path &path) {
        std::ofstream(path, std::ios::binary | std::ios::app).close();
        file_ = os::OpenForReading(path.string(), true);
        if (file_ == os::NoFile) throw std::runtime_error("could not hold " + path.string());
    }
    ~THeldFile() { Release(); }
    THeldFile(const THeldFile &) = delete;
    THeldFile &operator=(const THeldFile &) = delete;

    void Release() {
        if (file_ != os::NoFile) os::CloseFile(file_);
        file_ = os::NoFile;
    }

  private:
    os::FileHandle file_ = os::NoFile;
};
#else
// A file held open, locked exclusively, by another process, as a running program holds
// the files it works on.
class THeldFile {
  public:
    explicit THeldFile(const fs::path &path) {
        int ready[2];
        if (pipe(ready) != 0) throw std::runtime_error("pipe");
        child_ = fork();
        if (child_ == 0) HoldForever(path.c_str(), ready[1]);
        close(ready[1]);
        char answer = 0;
        const bool held = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
        if (!held) throw std::runtime_error("the other process could not lock " + path.string());
    }
    ~THeldFile() { Release(); }
    THeldFile(const THeldFile &) = delete;
    THeldFile &operator=(const THeldFile &) = delete;

    void Release() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

  private:
    [[noreturn]] static void HoldForever(const char *path, int ready) {
        const int fd = open(path, O_RDWR | O_CREAT, 0644);
        const bool held = fd >= 0 && flock(fd, LOCK_EX) == 0;
        (void)!write(ready, held ? "y" : "n", 1);
        if (held)
            for (;;)
                pause(); // until the test ends it
        _exit(1);
    }
    pid_t child_ = -1;
};
#endif

inline std::vector<uint8_t> RandomBytes(size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; i += 4) {
        const uint32_t word = generator();
        std::memcpy(&bytes[i], &word, std::min<size_t>(4, count - i));
    }
    return bytes;
}

inline std::vector<uint8_t> ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(fs::exists(path) ? fs::file_size(path) : 0);
    in.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// The names in a folder, sorted, folders marked with a trailing '/'. The root of an empty
// Windows drive holds not even "." and "..", and mingw's library takes finding nothing there
// for an error: a folder that is there is listed as empty then.
inline std::vector<std::string> Listing(const fs::path &folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error && !fs::is_directory(folder))
        throw fs::filesystem_error("cannot list the folder", folder, error);
    for (const auto &entry : entries)
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// The letter of the runner's drive named in `variable`; none where it names none.
inline char RunnersDrive(const char *variable) {
    const char *letter = std::getenv(variable);
    return letter && letter[0] ? letter[0] : '\0';
}

// Everything on a drive goes, the drive itself stays.
inline void EmptyDrive(const fs::path &root) {
    std::error_code ignored;
    for (const auto &entry : fs::directory_iterator(root, ignored))
        fs::remove_all(entry.path(), ignored);
}

// The suite's 40 names in their groups: 5 in the install folder, 20 in Frontend, 11 in
// Pegwyn, 4 in Viewer, the marker among the last.
inline std::vector<std::string> SuiteNames() {
    std::vector<std::string> names;
    names.reserve(40);
    for (int i = 0; i < 36; ++i)
        names.push_back("file" + std::to_string(i) + ".dat");
    for (const char *name : {"viewer.exe", "vw1.txt", "vw2.txt", "vw3.txt"})
        names.push_back(name);
    return names;
}

inline std::string Joined(const std::vector<std::string> &lines, const std::string &end) {
    std::string text;
    for (const std::string &line : lines)
        text += line + end;
    return text;
}

class InstallerTest : public ::testing::Test {
  protected:
    InstallerTest() {
        if (kDrivesAreTheSystems) {
            if (!Letter('c') || !Letter('d')) return; // SetUp skips
            EmptyDrive(DriveC());
            EmptyDrive(DriveFolder('d'));
        }
        fs::create_directories(Dist());
        WriteBytes(Dist() / "KVshar.exe", Archive);
        WriteManifest(Joined(SuiteNames(), "\r\n"));
        UseDrives("c=" + DriveC().string());
        fs::current_path(Dist());
    }
    ~InstallerTest() override {
        std::error_code ignored;
        fs::current_path(scratch.Path(), ignored);
        Application.Reset();
        UnsetVariable("KESTROVA_DRIVES");
        if (kDrivesAreTheSystems && Letter('c') && Letter('d')) {
            EmptyDrive(DriveC());
            EmptyDrive(DriveFolder('d'));
        }
    }
    void SetUp() override {
        if (!Letter('c') || !Letter('d'))
            GTEST_SKIP() << "the test runner named no drives for the test (KV_DRIVE_C, KV_DRIVE_D)";
    }

    // The letter that stands for the test's drive c or d: itself where the drive table is the
    // test's, one of the runner's drives on Windows.
    static char Letter(char drive) {
        if (!kDrivesAreTheSystems) return drive;
        return RunnersDrive(drive == 'c' ? "KV_DRIVE_C" : "KV_DRIVE_D");
    }
    // A name on the test's drive c or d, in drive form: "c:\\dist".
    static std::string OnDrive(char drive, const std::string &name) {
        return std::string(1, Letter(drive)) + ":\\" + name;
    }
    fs::path DriveC() const { return DriveFolder('c'); }
    fs::path Dist() const { return DriveC() / "dist"; }
    fs::path DriveFolder(char letter) const {
        if (kDrivesAreTheSystems) return std::string(1, Letter(letter)) + ":\\";
        return scratch.Path() / std::string(1, letter);
    }
    // On Windows the drives are the system's: c and d are there already.
    void UseDrives(const std::string &table) { SetVariable("KESTROVA_DRIVES", table); }

    // Mounts a tmpfs as drive d; the caller skips the test when Mounted() is false.
    TMount &MountDriveD(const std::string &options) {
        fs::current_path(scratch.Path());
        mount_.emplace(DriveFolder('d'), options);
        UseDrives("c=" + DriveC().string() + ";d=" + DriveFolder('d').string());
        return *mount_;
    }

    // Starts the program from the distribution folder the way its entry does, with a fresh
    // state and no message loop.
    void StartInstaller() {
        fs::current_path(Dist());
        Application.Reset();
        Application.SetDisplay(&display);
        SourceFolder.clear();
        ManifestFolder.clear();
        InstallFolder.clear();
        PassedChecks = FileIndex = ExtractDone = 0;
        CreateInstallerWindows();
        Application.ShowMainForm();
    }

    void Choose(char drive, const std::string &folderName) {
        shstart->DriveComboBox1.SetDrive(Letter(drive));
        shstart->Edit1.Text = folderName;
    }

    void PressOK() { shstart->Button1.Click(); }

    void WriteManifest(const std::string &text) const { WriteText(Dist() / "ShInst.DAT", text); }

    // The host folder of the current folder.
    fs::path HostCurrentFolder() const { return fs::current_path(); }

    const std::vector<TErrorBoxMoment> &DefaultErrorBoxes() const { return display.Moments; }

    TScratchFolder scratch;
    const std::vector<uint8_t> Archive = RandomBytes((1 << 20) + 4097, 7);
    TMomentDisplay display;

  private:
    std::optional<TMount> mount_;
};

} // namespace installer_test
