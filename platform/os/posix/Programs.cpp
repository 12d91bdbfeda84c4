#include "platform/os/Programs.h"
#include "platform/os/FileHandles.h"
#include "platform/os/Paths.h"
#include "platform/os/Sides.h"
#include "platform/os/posix/Walk.h"
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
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

bool IsScript(int program) {
    char head[2] = {};
    return pread(program, head, 2, 0) == 2 && head[0] == '#' && head[1] == '!';
}

// A copy of the program in memory, which the kernel runs whatever the file's mode or its file
// system's mount options.
posix::Descriptor InMemoryCopy(int program) {
    struct stat info;
    if (fstat(program, &info) != 0) return posix::Descriptor();
    posix::Descriptor image(memfd_create("program", MFD_CLOEXEC | MFD_EXEC));
    if (!image.Valid() && errno == EINVAL)
        image = posix::Descriptor(memfd_create("program", MFD_CLOEXEC));
    if (image.Valid() &&
        CopyBytesAt(program, 0, image.Get(), info.st_size) != CopyOutcome::Complete)
        return posix::Descriptor();
    return image;
}

// What the kernel is to run: the opened program file itself where it may run it, so that the
// program sees its own file as its own, else a copy in memory. Either way the file run is the
// one opened, whatever is put under its name meanwhile.
posix::Descriptor RunnableImage(posix::Descriptor program) {
    struct stat info;
    if (!program.Valid() || fstat(program.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return posix::Descriptor();
    if (faccessat(program.Get(), "", X_OK, AT_EMPTY_PATH) == 0) return program;
    return InMemoryCopy(program.Get());
}

[[noreturn]] void ReportAndExit(int report, int error) {
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

// How the program is to be run, for the child between fork and exec.
struct Launch {
    char *const *argv;
    int image;   // the file the kernel runs
    bool script; // its interpreter reads it by its descriptor, which must stay open
    int folder;  // the current folder to give it; -1 keeps the caller's
    int report;  // written the error number, should the start fail
};

// Runs in the child, between fork and exec: system calls only.
[[noreturn]] void RunProgram(const Launch &launch) {
    if (launch.folder >= 0 && fchdir(launch.folder) != 0) ReportAndExit(launch.report, errno);
    if (launch.script && fcntl(launch.image, F_SETFD, 0) != 0) ReportAndExit(launch.report, errno);
    fexecve(launch.image, launch.argv, environ);
    ReportAndExit(launch.report, errno);
}

// A watched program is the caller's child, and is made to end with its caller, however that
// ends: it has nothing to do once nobody waits for it. The caller's death before the request
// took hold is seen as a new parent.
[[noreturn]] void RunWatchedProgram(const Launch &launch, pid_t caller) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) ReportAndExit(launch.report, errno);
    if (getppid() != caller) _exit(127);
    RunProgram(launch);
}

ssize_t ReadRetrying(int fd, void *buffer, size_t size) {
    ssize_t got;
    while ((got = read(fd, buffer, size)) < 0 && errno == EINTR) {
    }
    return got;
}

void WaitFor(pid_t child) {
    while (child > 0 && waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// True once the exec has happened: the report pipe closes on exec without a word.
bool Started(int report[2]) {
    close(report[1]);
    int error = 0;
    const ssize_t got = ReadRetrying(report[0], &error, sizeof error);
    close(report[0]);
    return got == 0;
}

// Forks twice so that the program is nobody's child here and leaves no zombie; another pipe
// gives the program's id.
bool SpawnDetached(const Launch &launch, int report[2]) {
    const pid_t middle = fork();
    if (middle == 0) {
        close(report[0]);
        const pid_t program = fork();
        if (program == 0) RunProgram(launch);
        if (program < 0) ReportAndExit(report[1], errno);
        _exit(0);
    }
    const bool started = Started(report);
    WaitFor(middle);
    return middle > 0 && started;
}

// The program as the caller's own child, which the watch collects once it has ended.
bool SpawnWatched(const Launch &launch, int report[2], ProgramWatch &watch) {
    const pid_t caller = getpid();
    const pid_t program = fork();
    if (program == 0) {
        close(report[0]);
        RunWatchedProgram(launch, caller);
    }
    const bool started = program > 0 && Started(report);
    if (started) watch.Watch(program);
    if (program > 0 && !started) WaitFor(program);
    return started;
}

bool Start(posix::Descriptor program, const std::string &name, const posix::Descriptor &folder,
           std::vector<std::string> args, ProgramWatch *watch = nullptr) {
    const posix::Descriptor image = RunnableImage(std::move(program));
    int report[2];
    if (!image.Valid() || pipe2(report, O_CLOEXEC) != 0) return false;
    args.insert(args.begin(), name);
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const Launch launch{argv.data(), image.Get(), IsScript(image.Get()), folder.Get(), report[1]};
    return watch ? SpawnWatched(launch, report, *watch) : SpawnDetached(launch, report);
}

// Every word of a command line's arguments, each as a program's first word is taken.
std::vector<std::string> Words(std::string line) {
    std::vector<std::string> words;
    while (line.find_first_not_of(" \t") != std::string::npos) {
        auto [word, rest] = side::SplitFirstWord(line);
        words.push_back(std::move(word));
        line = std::move(rest);
    }
    return words;
}

} // namespace

// The program file and the folder are reached without following a link (Files.h), and the
// file opened is the one run, so nothing put under either name can be started instead.
bool StartProgram(const std::string &programPath, const std::string &currentFolder,
                  ProgramWatch *watch) {
    if (programPath.empty() || currentFolder.empty()) return false;
    const posix::Descriptor folder = posix::OpenFolder(currentFolder, false);
    if (!folder.Valid()) return false;
    return Start(posix::OpenExisting(programPath, O_RDONLY | O_NONBLOCK), HostPath(programPath),
                 folder, {}, watch);
}

// Rights are never raised for a program here, so every program runs as the user already.
bool StartProgramAsUser(const std::string &programPath, const std::string &currentFolder) {
    return StartProgram(programPath, currentFolder);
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

// A program that has ended is collected, as the caller's child that it is.
void ProgramWatch::Forget() {
    siginfo_t ended{};
    if (descriptor_ >= 0) waitid(P_PIDFD, descriptor_, &ended, WEXITED | WNOHANG);
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    watching_ = false;
}

std::string OwnProgramPath() { return "/proc/self/exe"; }

std::string side::ProgramFile(const std::string &name) {
    std::string host = HostPath(name);
    return IsRegularFile(host) ? host : std::string();
}

std::string side::OwnFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::string();
    const std::string self(buffer, static_cast<size_t>(length));
    return self.substr(0, self.rfind('/') + 1);
}

// The arguments are the program's own words, as its caller split them.
bool side::StartWithArguments(const std::string &program, const std::string &arguments) {
    return Start(posix::OpenExisting(program, O_RDONLY | O_NONBLOCK), program, posix::Descriptor(),
                 Words(arguments));
}

} // namespace os
