#include "StartUp.h"
#include "Harness.h"
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
    double seconds = -1; // to the first map of a top-level window; -1 when none came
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

Launch LaunchToMap(Display *display, const Command &command, const std::string &folder) {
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
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        const Window window = AwaitMap(display, 20);
        if (window) {
            launch.seconds = std::chrono::duration<double>(Clock::now() - start).count();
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

void MeasureProgram(Display *display, const StartUpSetup &setup, const StartedProgram &program) {
    const Launch probe = LaunchToMap(display, {program.path}, program.folder);
    if (probe.seconds < 0) return;
    const Command empty = {setup.emptyWindow, std::to_string(probe.width),
                           std::to_string(probe.height)};
    std::vector<double> ourPeaks, emptyPeaks, peakRatios;
    const auto side = [&](const Command &command, const std::string &folder,
                          std::vector<double> &peaks) {
        const Launch launch = LaunchToMap(display, command, folder);
        peaks.push_back(static_cast<double>(launch.peakKib));
        return Cost{launch.seconds, 0};
    };
    std::fprintf(stderr, "%s start-up\n", program.name.c_str());
    Figures figures =
        RunPairs({.ours = [&](int) { return side({program.path}, program.folder, ourPeaks); },
                  .reference = [&](int) { return side(empty, "", emptyPeaks); }},
                 setup.rounds);
    figures.cpuRatios.clear();
    const std::string size = std::to_string(probe.width) + "×" + std::to_string(probe.height);
    PrintRow({program.name + ": start to its first mapped window (" + size + ")",
              Seconds(Median(figures.ours)),
              "empty FLTK window with one font, " + Seconds(Median(figures.reference)), figures,
              1.1});
    Figures peaks;
    for (size_t i = 0; i < ourPeaks.size(); ++i)
        peaks.ratios.push_back(ourPeaks[i] / emptyPeaks[i]);
    PrintRow(
        {program.name + ": peak resident memory", std::to_string(long(Median(ourPeaks))) + " KiB",
         "the same window, " + std::to_string(long(Median(emptyPeaks))) + " KiB", peaks, 1.15});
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
