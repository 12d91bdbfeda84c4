#include "tests/unit/StandIn.h"
#include "tests/unit/TestSupport.h"
#include <chrono>
#include <fstream>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

fs::path TestProgramPath() {
#ifdef _WIN32
    wchar_t self[MAX_PATH * 4];
    return fs::path(std::wstring(self, GetModuleFileNameW(nullptr, self, MAX_PATH * 4)));
#else
    return fs::read_symlink("/proc/self/exe");
#endif
}

fs::path StandInProgram() {
    fs::path program = TestProgramPath().parent_path() / "stand_in_program";
    program += TestProgramPath().extension(); // ".exe" on Windows, nothing elsewhere
    return program;
}

void PlaceStandIn(const fs::path &path, bool runnable) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    fs::copy_file(StandInProgram(), path, fs::copy_options::overwrite_existing);
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                               fs::perms::group_read | fs::perms::others_read;
    fs::permissions(path, runnable ? readable | fs::perms::owner_exec : readable);
}

// Steps one to a line, words separated by tabs: no path the tests use holds either.
static void GiveSteps(const char *variable, const TStandInSteps &steps) {
    std::string text;
    for (const std::vector<std::string> &step : steps) {
        for (size_t word = 0; word < step.size(); ++word)
            text += (word ? "\t" : "") + step[word];
        text += "\n";
    }
    if (text.empty())
        UnsetVariable(variable);
    else
        SetVariable(variable, text);
}

void GiveStandInSteps(const TStandInSteps &steps) { GiveSteps("KV_STAND_IN_STEPS", steps); }

void GiveStandInChildSteps(const TStandInSteps &steps) {
    GiveSteps("KV_STAND_IN_CHILD_STEPS", steps);
}

static TStandInReport ReadStandInReport(const fs::path &report) {
    std::ifstream in(report);
    TStandInReport made;
    std::string id;
    made.Made = std::getline(in, made.Folder) && std::getline(in, made.File) &&
                std::getline(in, id) && std::getline(in, made.Arguments);
    if (made.Made) made.Id = std::stoll(id);
    return made;
}

// A program's start under Wine on a busy machine can take seconds, and a report there has once
// been found but read short: it is read again until whole, which costs nothing where the
// report comes at once.
TStandInReport AwaitStandInReport(const fs::path &report) {
    TStandInReport made = ReadStandInReport(report);
    for (int tries = 0; tries < 3000 && !made.Made; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        made = ReadStandInReport(report);
    }
    return made;
}

::testing::AssertionResult NameTheSameFile(const std::string &name, const std::string &other) {
    std::error_code error;
    if (fs::equivalent(name, other, error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << name << "\" and \"" << other << "\" name different files";
}

#ifdef _WIN32
bool ProgramEndsWithin(long long id, int milliseconds) {
    const HANDLE program = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
    if (!program) return GetLastError() == ERROR_INVALID_PARAMETER; // no such program
    const bool ended = WaitForSingleObject(program, DWORD(milliseconds)) == WAIT_OBJECT_0;
    CloseHandle(program);
    return ended;
}

void KillProgram(long long id) {
    const HANDLE program = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, DWORD(id));
    if (!program) return;
    TerminateProcess(program, 1);
    WaitForSingleObject(program, 5000);
    CloseHandle(program);
}
#else
// A process descriptor stays with the one program, whatever takes its id afterwards.
bool ProgramEndsWithin(long long id, int milliseconds) {
    const int program = static_cast<int>(syscall(SYS_pidfd_open, pid_t(id), 0));
    if (program < 0) return errno == ESRCH;
    pollfd ended{program, POLLIN, 0};
    const bool gone = poll(&ended, 1, milliseconds) == 1;
    close(program);
    return gone;
}

void KillProgram(long long id) {
    if (id > 0) kill(pid_t(id), SIGKILL);
}
#endif
