#include "StartUp.h"
#include "Harness.h"
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    double seconds = -1;   // to the first map of a top-level window; -1 when none came
    double cpuSeconds = 0; // the program's processor time until then, when measured
    int width = 0, height = 0;
    long peakKib = 0;
};

// Waits for the next top-level window to be mapped, for at most `limit` seconds.
Window AwaitMap(Display *display, double limit) {
    const auto end = Clock::now() + std::chrono::duration<double>(limit);
    while (Clock::now() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display))
                return event.xmap.window;
        }
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, 50);
    }
    return 0;
}

// The processor time of every thread of the process so far, to the nanosecond (the kernel's
// scheduler statistics; the clock ticks of /proc/<pid>/stat are far too coarse for start-ups).
double ProcessCpuSeconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *folder = opendir(tasks.c_str());
    if (!folder) return 0;
    double seconds = 0;
    while (const dirent *task = readdir(folder)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + task->d_name + "/schedstat");
        double nanoseconds = 0;
        if (stat >> nanoseconds) seconds += nanoseconds * 1e-9;
    }
    closedir(folder);
    return seconds;
}

long ProcessTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atol(field.c_str());
    return ticks;
}

// The program's peak resident set once it has settled after mapping: no processor time
// used over 100 ms, or 2 s at most.
long SettledPeakKib(pid_t pid) {
    long before = ProcessTicks(pid);
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long now = ProcessTicks(pid);
        if (now == before) break;
        before = now;
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Starts `command` and waits for its first mapped window. Where its processor time counts, the
// program is stopped as soon as the map is seen, so that what it does after mapping is not
// counted, and goes on once that time is read. The programs do all the work that is theirs to
// do before their first window (Pegwyn's help reader loads and lays out its help while it is
// made), so a start-up timed to the map is a start-up as designed.
Launch LaunchToMap(Display *display, const Command &command, const std::string &folder,
                   bool measureCpu) {
    std::vector<char *> argv;
    for (const auto &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    XSync(display, True); // what earlier programs did is no concern of this one
    Launch launch;
    pid_t child = 0;
    const auto start = Clock::now();
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        const Window window = AwaitMap(display, 20);
        if (window) {
            launch.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (measureCpu) {
                kill(child, SIGSTOP);
                launch.cpuSeconds = ProcessCpuSeconds(child);
                kill(child, SIGCONT);
            }
            XWindowAttributes attributes;
            XGetWindowAttributes(display, window, &attributes);
            launch.width = attributes.width;
            launch.height = attributes.height;
            launch.peakKib = SettledPeakKib(child);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (launch.seconds < 0) {
        std::fprintf(stderr, "benchrun: %s mapped no window\n", argv[0]);
        std::exit(1);
    }
    return launch;
}

Command Started(const StartUpSetup &setup, Command command) {
    command.insert(command.begin(), setup.runner.begin(), setup.runner.end());
    return command;
}

void MeasureProgram(Display *display, const StartUpSetup &setup, const StartedProgram &program) {
    const bool measureCpu = setup.cpuGoal > 0;
    const Command ours = Started(setup, {program.path});
    const Launch probe = LaunchToMap(display, ours, program.folder, false);
    const Command empty = Started(
        setup, {setup.emptyWindow, std::to_string(probe.width), std::to_string(probe.height)});
    Figures peaks;
    const auto side = [&](const Command &command, const std::string &folder,
                          std::vector<double> &sidePeaks) {
        const Launch launch = LaunchToMap(display, command, folder, measureCpu);
        sidePeaks.push_back(static_cast<double>(launch.peakKib));
        return Cost{launch.seconds, launch.cpuSeconds};
    };
    const std::string name = program.name + setup.system;
    LogLoad(name + " start-up");
    const Figures figures =
        RunPairs({.ours = [&](int) { return side(ours, program.folder, peaks.ours); },
                  .reference = [&](int) { return side(empty, "", peaks.reference); }},
                 setup.rounds);
    const std::string size = std::to_string(probe.width) + "×" + std::to_string(probe.height);
    PrintRow({name + ": start to its first mapped window (" + size + ")",
              Seconds(Median(figures.ours)),
              setup.referenceName + ", " + Seconds(Median(figures.reference)), figures, setup.goal,
              setup.cpuGoal});
    for (size_t i = 0; i < peaks.ours.size(); ++i)
        peaks.ratios.push_back(peaks.ours[i] / peaks.reference[i]);
    PrintRow({name + ": peak resident memory", std::to_string(long(Median(peaks.ours))) + " KiB",
              "the same window, " + std::to_string(long(Median(peaks.reference))) + " KiB", peaks,
              setup.memoryGoal});
}

} // namespace

void RunStartUps(const StartUpSetup &setup) {
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "benchrun: no X display; start-up not measured\n");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    for (const auto &program : setup.programs)
        MeasureProgram(display, setup, program);
    XCloseDisplay(display);
}

} // namespace bench
