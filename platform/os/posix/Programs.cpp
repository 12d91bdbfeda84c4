#include "platform/os/Programs.h"
#include "platform/os/FileHandles.h"
#include "platform/os/Paths.h"
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U
#endif

namespace os {
namespace {

bool IsRegularFile(const std::string &hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A copy of the program in memory, which the kernel runs whatever the file's mode or its file
// system's mount options. A script keeps the copy open across exec so its interpreter can read it.
int InMemoryCopy(const std::string &hostPath) {
    const FileHandle source = OpenForReading(hostPath, false);
    if (source == NoFile) return -1;
    char head[2] = {};
    const bool script =
        pread(static_cast<int>(source), head, 2, 0) == 2 && head[0] == '#' && head[1] == '!';
    const unsigned flags = script ? 0 : MFD_CLOEXEC;
    int image = memfd_create("program", flags | MFD_EXEC);
    if (image < 0 && errno == EINVAL) image = memfd_create("program", flags);
    if (image >= 0 && CopyBytes(source, image, FileSize(source)) != CopyOutcome::Complete) {
        close(image);
        image = -1;
    }
    CloseFile(source);
    return image;
}

[[noreturn]] void ReportAndExit(int report, int error) {
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

// Runs in the grandchild, between fork and exec: system calls only.
[[noreturn]] void RunProgram(const char *path, char *const argv[], const char *folder, int image,
                             int report) {
    if (chdir(folder) != 0) ReportAndExit(report, errno);
    if (image >= 0)
        fexecve(image, argv, environ);
    else
        execve(path, argv, environ);
    ReportAndExit(report, errno);
}

ssize_t ReadRetrying(int fd, void *buffer, size_t size) {
    ssize_t got;
    while ((got = read(fd, buffer, size)) < 0 && errno == EINTR) {
    }
    return got;
}

// Forks twice so that the program is nobody's child here and leaves no zombie; a pipe that
// closes on exec tells whether the exec happened, and another gives the program's id.
bool SpawnDetached(const char *path, char *const argv[], const char *folder, int image,
                   pid_t &programId) {
    int report[2], identity[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    if (pipe2(identity, O_CLOEXEC) != 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    const pid_t middle = fork();
    if (middle == 0) {
        close(report[0]);
        close(identity[0]);
        const pid_t program = fork();
        if (program == 0) RunProgram(path, argv, folder, image, report[1]);
        if (program < 0) ReportAndExit(report[1], errno);
        (void)!write(identity[1], &program, sizeof program);
        _exit(0);
    }
    close(report[1]);
    close(identity[1]);
    int error = 0;
    const ssize_t got = ReadRetrying(report[0], &error, sizeof error);
    programId = -1;
    if (ReadRetrying(identity[0], &programId, sizeof programId) != sizeof programId) programId = -1;
    close(report[0]);
    close(identity[0]);
    while (middle > 0 && waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    return middle > 0 && got == 0;
}

bool Start(const std::string &hostPath, const std::string &hostFolder,
           std::vector<std::string> args, ProgramWatch *watch = nullptr) {
    if (!IsRegularFile(hostPath)) return false;
    const bool runnable = access(hostPath.c_str(), X_OK) == 0;
    const int image = runnable ? -1 : InMemoryCopy(hostPath);
    if (!runnable && image < 0) return false;
    args.insert(args.begin(), hostPath);
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t programId = -1;
    const bool started =
        SpawnDetached(hostPath.c_str(), argv.data(), hostFolder.c_str(), image, programId);
    if (image >= 0) close(image);
    if (started && watch) watch->Watch(programId);
    return started;
}

std::vector<std::string> Words(const std::string &line) {
    std::vector<std::string> words;
    size_t at = line.find_first_not_of(" \t");
    while (at != std::string::npos) {
        const bool quoted = line[at] == '"';
        const size_t end = quoted ? line.find('"', at + 1) : line.find_first_of(" \t", at);
        const size_t stop = end == std::string::npos ? line.size() : end;
        words.push_back(line.substr(at + quoted, stop - at - quoted));
        at = line.find_first_not_of(" \t", stop + (quoted && end != std::string::npos));
    }
    return words;
}

std::string OwnFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::string();
    const std::string self(buffer, static_cast<size_t>(length));
    return self.substr(0, self.rfind('/') + 1);
}

} // namespace

bool StartProgram(const std::string &programPath, const std::string &currentFolder,
                  ProgramWatch *watch) {
    if (programPath.empty() || currentFolder.empty()) return false;
    return Start(HostPath(programPath), HostPath(currentFolder), {}, watch);
}

// A process descriptor stays tied to the one program even once its id is reused; a program
// that has already ended and been reaped gives none, which reads as ended.
void ProgramWatch::Watch(int programId) {
    Forget();
    if (programId > 0) descriptor_ = static_cast<int>(syscall(SYS_pidfd_open, programId, 0));
    watching_ = true;
}

bool ProgramWatch::Running() const {
    if (!watching_ || descriptor_ < 0) return false;
    pollfd ended{descriptor_, POLLIN, 0};
    return poll(&ended, 1, 0) == 0;
}

namespace {

bool EndsWithin(int descriptor, int milliseconds) {
    pollfd ended{descriptor, POLLIN, 0};
    return poll(&ended, 1, milliseconds) == 1;
}

} // namespace

// Asked first to end, then made to, should it not have ended after a while.
void ProgramWatch::End() {
    if (!Running()) return;
    syscall(SYS_pidfd_send_signal, descriptor_, SIGTERM, nullptr, 0);
    if (EndsWithin(descriptor_, 2000)) return;
    syscall(SYS_pidfd_send_signal, descriptor_, SIGKILL, nullptr, 0);
    EndsWithin(descriptor_, 2000);
}

void ProgramWatch::Forget() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    watching_ = false;
}

std::string OwnProgramPath() { return "/proc/self/exe"; }

std::string FindProgram(const std::string &name) {
    if (name.empty()) return std::string();
    std::string file = name;
    const size_t base = file.find_last_of("/\\:") + 1;
    if (file.find('.', base) == std::string::npos) file += ".exe";
    if (base > 0) return IsRegularFile(HostPath(file)) ? HostPath(file) : std::string();
    const std::string own = OwnFolder();
    if (!own.empty() && IsRegularFile(HostPath(own + file))) return HostPath(own + file);
    return IsRegularFile(HostPath(file)) ? HostPath(file) : std::string();
}

bool WinExec(const std::string &commandLine) {
    std::vector<std::string> words = Words(commandLine);
    if (words.empty()) return false;
    const std::string program = FindProgram(words.front());
    words.erase(words.begin());
    return !program.empty() && Start(program, ".", words);
}

} // namespace os
