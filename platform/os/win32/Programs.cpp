// Programs are started by the system's CreateProcess, always by their full path, so that no
// other program of the same name can be started in their place; a watch holds the started
// program's process handle.
#include "platform/os/Programs.h"
#include "platform/os/Sides.h"
#include "platform/os/win32/Win32.h"
#include <vector>

namespace os {
namespace {

bool IsPlainFile(const std::string &path) {
    const DWORD attributes = win32::Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

using win32::FullPath;

// The watch keeps the process handle as the number it is, which the system only ever compares
// and never reads through.
HANDLE Process(int descriptor) {
    return reinterpret_cast<HANDLE>(intptr_t(descriptor)); // NOLINT(performance-no-int-to-ptr)
}

// A watched program ends with its caller, however that ends: it is put in a job that the
// system ends with its last handle, which is left open on purpose, so that the system closes
// it only when the caller ends.
void EndWithCaller(HANDLE process) {
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !AssignProcessToJobObject(job, process))
        CloseHandle(job);
}

// The command line the program sees: its own quoted full path, then the arguments as given.
bool Start(const std::wstring &program, const std::wstring &arguments, const wchar_t *folder,
           ProgramWatch *watch) {
    if (program.empty()) return false;
    std::wstring commandLine = L"\"" + program + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder, &startup, &started))
        return false;
    CloseHandle(started.hThread);
    // Process handles carry 32 significant bits, so the watch can hold one as a number.
    if (watch) {
        EndWithCaller(started.hProcess);
        watch->Watch(int(reinterpret_cast<intptr_t>(started.hProcess)));
    } else
        CloseHandle(started.hProcess);
    return true;
}

// The program file and the folder are reached without passing a link (Files.h), and the
// folder is no link itself, so that the names the program gives stay where they were meant
// to, as on the POSIX side. The file is
// held, sharing neither its deletion nor a write, until the system has started it, so that
// nothing can be put under its name meanwhile; a link already there is opened as itself and
// refused. `start` starts the program by the full names of both.
template <typename Starter>
bool StartChecked(const std::string &programPath, const std::string &currentFolder,
                  const Starter &start) {
    const auto program = win32::ChangeablePath(programPath);
    const auto folder = win32::FolderToWorkIn(currentFolder);
    if (!program || !folder) return false;
    const HANDLE held = CreateFileW(program->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (held == INVALID_HANDLE_VALUE) return false;
    const bool started = win32::IsPlainFile(held, *program) && start(*program, *folder);
    CloseHandle(held);
    return started;
}

} // namespace

bool StartProgram(const std::string &programPath, const std::string &currentFolder,
                  ProgramWatch *watch) {
    return StartChecked(programPath, currentFolder,
                        [watch](const std::wstring &program, const std::wstring &folder) {
                            return Start(program, L"", folder.c_str(), watch);
                        });
}

// The shell starts the program as it is asked, and may do so after the call returns, once the
// file is no longer held; where it cannot be asked, the program is started as StartProgram
// starts it.
bool StartProgramAsUser(const std::string &programPath, const std::string &currentFolder) {
    return StartChecked(
        programPath, currentFolder, [](const std::wstring &program, const std::wstring &folder) {
            return (win32::RunsElevated() && win32::StartThroughDesktopShell(program, folder)) ||
                   Start(program, L"", folder.c_str(), nullptr);
        });
}

void ProgramWatch::Watch(int programId) {
    Forget();
    descriptor_ = programId;
    watching_ = true;
}

bool ProgramWatch::Running() const {
    if (!watching_ || descriptor_ == -1) return false;
    const HANDLE process = Process(descriptor_);
    return WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

// The program is made to end at once: a program that outlives what started it has nothing
// left to finish.
void ProgramWatch::End() {
    if (!Running()) return;
    const HANDLE process = Process(descriptor_);
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
}

void ProgramWatch::Forget() {
    if (watching_ && descriptor_ != -1) CloseHandle(Process(descriptor_));
    descriptor_ = -1;
    watching_ = false;
}

std::string OwnProgramPath() {
    std::wstring self(MAX_PATH, L'\0');
    DWORD length;
    while ((length = GetModuleFileNameW(nullptr, self.data(), DWORD(self.size()))) == self.size())
        self.resize(self.size() * 2);
    self.resize(length);
    return win32::Narrow(self);
}

std::string side::ProgramFile(const std::string &name) {
    return IsPlainFile(name) ? win32::Narrow(FullPath(name)) : std::string();
}

std::string side::OwnFolder() {
    const std::string self = OwnProgramPath();
    return self.substr(0, self.find_last_of("\\/") + 1);
}

// The arguments stand in the program's command line as they were given.
bool side::StartWithArguments(const std::string &program, const std::string &arguments) {
    return Start(win32::SystemPath(program), win32::Widen(arguments), nullptr, nullptr);
}

} // namespace os
