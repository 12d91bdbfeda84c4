// A program of the tests' own, started by the tests in place of the programs that the platform
// and the installer start (an archive program, the installed suite), the same on every system
// the tests run on. What it does comes from the environment, since the programs it stands in
// for are started without arguments: KV_STAND_IN_STEPS holds its steps, one to a line, the
// words of a step separated by tabs (StandIn.h writes them). A step that fails ends the
// program with exit code 2, leaving the steps after it undone.
#include "platform/os/Programs.h"
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using TWords = std::vector<std::string>;

std::vector<TWords> StepsIn(const char *text) {
    std::vector<TWords> steps;
    std::istringstream lines(text ? text : "");
    for (std::string line; std::getline(lines, line);) {
        TWords words;
        std::istringstream fields(line);
        for (std::string word; std::getline(fields, word, '\t');)
            words.push_back(word);
        if (!words.empty()) steps.push_back(words);
    }
    return steps;
}

fs::path OwnFile() {
#ifdef _WIN32
    wchar_t self[MAX_PATH * 4];
    return fs::path(std::wstring(self, GetModuleFileNameW(nullptr, self, MAX_PATH * 4)));
#else
    std::error_code unknown;
    return fs::read_symlink("/proc/self/exe", unknown);
#endif
}

long long OwnId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return getpid();
#endif
}

// Where it runs, its own file, its id and its arguments, one to a line; the report is renamed
// into place whole, so that it is never read before it is written.
void Report(const fs::path &to, const TWords &arguments) {
    std::string joined;
    for (const std::string &argument : arguments)
        joined += (joined.empty() ? "" : " ") + argument;
    fs::path partial = to;
    partial += ".partial";
    std::ofstream(partial) << fs::current_path().string() << "\n"
                           << OwnFile().string() << "\n"
                           << OwnId() << "\n"
                           << joined << "\n";
    fs::rename(partial, to);
}

// A folder's files are copied into the destination folder, as "cp folder/* destination" does.
void Copy(const fs::path &from, const fs::path &to) {
    const auto overwrite = fs::copy_options::overwrite_existing;
    if (!fs::is_directory(from)) {
        fs::copy_file(from, fs::is_directory(to) ? to / from.filename() : to, overwrite);
        return;
    }
    for (const fs::directory_entry &entry : fs::directory_iterator(from))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), to / entry.path().filename(), overwrite);
}

void WaitForFile(const fs::path &file) {
    while (!fs::exists(file))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void SetVariable(const char *name, const char *value) {
#ifdef _WIN32
    SetEnvironmentVariableA(name, value);
#else
    setenv(name, value, 1);
#endif
}

// The program started here, watched as the installer watches its archive program, takes the
// steps of KV_STAND_IN_CHILD_STEPS as its own.
void StartWatched(const std::string &program, const std::string &folder, os::ProgramWatch &watch) {
    const char *childSteps = std::getenv("KV_STAND_IN_CHILD_STEPS");
    SetVariable("KV_STAND_IN_STEPS", childSteps ? childSteps : "");
    if (!os::StartProgram(program, folder, &watch))
        throw std::runtime_error("cannot start " + program);
}

// One step; false for a step that this program does not know or whose words are missing.
bool Run(const TWords &step, const TWords &arguments, os::ProgramWatch &watch) {
    const std::string &what = step[0];
    const size_t words = step.size();
    if (what == "report" && words == 2)
        Report(step[1], arguments);
    else if (what == "copy" && words == 3)
        Copy(step[1], step[2]);
    else if (what == "move" && words == 3)
        fs::rename(step[1], step[2]);
    else if (what == "link" && words == 3)
        fs::create_directory_symlink(step[1], step[2]);
    else if (what == "touch" && words == 2)
        std::ofstream(fs::path(step[1]), std::ios::app);
    else if (what == "wait" && words == 2)
        WaitForFile(step[1]);
    else if (what == "sleep" && words == 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(step[1])));
    else if (what == "exit" && words == 2)
        std::exit(std::stoi(step[1]));
    else if (what == "start-watched" && words == 3)
        StartWatched(step[1], step[2], watch);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char **argv) {
    const TWords arguments(argv + 1, argv + argc);
    os::ProgramWatch watch;
    for (const TWords &step : StepsIn(std::getenv("KV_STAND_IN_STEPS"))) {
        try {
            if (Run(step, arguments, watch)) continue;
            std::cerr << "unknown step: " << step[0] << "\n";
        } catch (const std::exception &error) {
            std::cerr << step[0] << ": " << error.what() << "\n";
        }
        return 2;
    }
    return 0;
}
