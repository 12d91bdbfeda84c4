#include "Harness.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {
namespace {

double Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

RunResult RunCommand(const Command &command, const std::string &folder) {
    std::vector<char *> argv;
    for (const auto &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The table goes to our standard output; what the commands say there does not.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    RunResult result;
    const double start = Now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        result.seconds = Now() - start;
        result.peakKib = usage.ru_maxrss;
        result.cpuSeconds =
            static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (result.exitCode != 0) std::fprintf(stderr, "benchrun: %s failed\n", argv[0]);
    return result;
}

void SyncDisks() { sync(); }

void LogLoad(const std::string &what) {
    double load[3] = {-1, -1, -1};
    if (FILE *file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(file);
    }
    std::fprintf(stderr, "%s (load average: %.2f %.2f %.2f)\n", what.c_str(), load[0], load[1],
                 load[2]);
}

Figures RunPairs(const PairedWork &work, int rounds) {
    Figures figures;
    for (int round = 0; round < rounds; ++round) {
        work.prepare(round);
        SyncDisks();
        Cost ours, reference;
        // Each side's output goes before the other side runs: a run that found the page
        // cache holding the other's fresh gigabyte had to take memory the machine had not
        // used yet, which made whichever ran second about twice as slow on a virtual machine.
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (turn == 0) == (round % 2 == 0);
            (oursNow ? ours : reference) = (oursNow ? work.ours : work.reference)(round);
            SyncDisks();
            if (work.tidy) work.tidy(round, oursNow ? Side::Ours : Side::Reference);
            SyncDisks();
        }
        figures.ours.push_back(ours.seconds);
        figures.reference.push_back(reference.seconds);
        figures.ratios.push_back(ours.seconds / reference.seconds);
        std::fprintf(stderr, "  round %d: %.6f / %.6f = %.3f", round + 1, ours.seconds,
                     reference.seconds, figures.ratios.back());
        if (reference.cpuSeconds > 0) {
            figures.oursCpu.push_back(ours.cpuSeconds);
            figures.referenceCpu.push_back(reference.cpuSeconds);
            figures.cpuRatios.push_back(ours.cpuSeconds / reference.cpuSeconds);
            std::fprintf(stderr, " (processor: %.6f / %.6f = %.3f)", ours.cpuSeconds,
                         reference.cpuSeconds, figures.cpuRatios.back());
        }
        std::fputc('\n', stderr);
    }
    return figures;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Seconds(double seconds) {
    char text[32];
    if (seconds >= 1) {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    } else if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
    }
    return text;
}

// Whichever side runs first in a round may pay for what came before (the writes of the
// preparation, a cold path): rounds alternate the order, and each two of them, one of each
// order, give one figure, the geometric mean of their ratios, which such a cost cancels out
// of. The median of those figures is the ratio shown; an odd last round counts alone.
double BalancedRatio(const std::vector<double> &ratios) {
    std::vector<double> balanced;
    for (size_t i = 0; i + 1 < ratios.size(); i += 2)
        balanced.push_back(std::sqrt(ratios[i] * ratios[i + 1]));
    if (ratios.size() % 2) balanced.push_back(ratios.back());
    return Median(balanced);
}

std::string Ratio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ×", ratio);
    return text;
}

void PrintTableHead() {
    std::printf("| Work | Ours (median) | Reference (median) | Ratio, median | Ratio, min – max "
                "| Processor time ratio, median | Rounds | Goal |\n"
                "|---|---|---|---|---|---|---|---|\n");
}

double Spread(const std::vector<double> &values) {
    if (values.empty()) return 1;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *low > 0 ? *high / *low : std::numeric_limits<double>::infinity();
}

namespace {

// The goal column: each goal, then whether the row met them. A row whose reference was not
// steady in what a goal judges says so with the spread, met or not; it is never called met.
std::string Verdict(const TableRow &row, double ratio, double cpuRatio) {
    const Figures &figures = row.figures;
    const bool judgesCpu = row.cpuGoal > 0 && !figures.cpuRatios.empty();
    char text[160];
    std::snprintf(text, sizeof text, "≤ %.2f ×", row.goal);
    std::string verdict = text;
    if (judgesCpu) {
        std::snprintf(text, sizeof text, ", processor ≤ %.2f ×", row.cpuGoal);
        verdict += text;
    }
    const bool met = ratio <= row.goal && (!judgesCpu || cpuRatio <= row.cpuGoal);
    double spread = Spread(figures.reference);
    if (judgesCpu) spread = std::max(spread, Spread(figures.referenceCpu));
    const bool steady = spread > 0 && spread <= kSteadySpread;
    verdict += met ? (steady ? " met" : "") : " **not met**";
    if (!steady) {
        std::snprintf(text, sizeof text, "%s**unsteady**: the reference's rounds spread %.2f ×",
                      met ? " " : ", ", spread);
        verdict += text;
    }
    return verdict;
}

} // namespace

void PrintRow(const TableRow &row) {
    const auto [low, high] =
        std::minmax_element(row.figures.ratios.begin(), row.figures.ratios.end());
    const double ratio = BalancedRatio(row.figures.ratios);
    const double cpuRatio = BalancedRatio(row.figures.cpuRatios);
    const std::string cpu = row.figures.cpuRatios.empty() ? std::string("–") : Ratio(cpuRatio);
    std::printf("| %s | %s | %s | **%.2f ×** | %.2f – %.2f | %s | %zu | %s |\n", row.work.c_str(),
                row.ours.c_str(), row.reference.c_str(), ratio, *low, *high, cpu.c_str(),
                row.figures.ratios.size(), Verdict(row, ratio, cpuRatio).c_str());
    std::fflush(stdout);
}

} // namespace bench
