#pragma once
// Timing of whole processes in interleaved pairs: ours and a reference run alternately, the
// order swapped every other round, with `sync` between runs so that one run's writes are not
// flushed on the other's time. Only ratios are reported, as the machine may be shared.
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Command = std::vector<std::string>;

struct RunResult {
    double seconds = 0;    // from the start of the process to its end
    double cpuSeconds = 0; // its time on a processor, in user space and in the kernel
    long peakKib = 0;      // its peak resident set
    int exitCode = -1;
};

// Runs `command` (searched on PATH) in `folder` (the current one when empty) to its end.
RunResult RunCommand(const Command &command, const std::string &folder = "");

// Calls the kernel's sync: every dirty page written before the next run.
void SyncDisks();

// Names the figure about to be measured in the log, with the machine's load average then.
void LogLoad(const std::string &what);

// What one side of a pair cost: wall time, and processor time, which other work on a busy
// machine disturbs less.
struct Cost {
    double seconds = 0;
    double cpuSeconds = 0;
};

enum class Side { Ours, Reference };

// One round of a pair: `prepare` makes fresh sources and destinations for round `round`
// (untimed), `ours` and `reference` each give their cost, and `tidy` removes what one side
// made in the round (untimed), right after that side's run.
struct PairedWork {
    std::function<void(int round)> prepare = [](int) {};
    std::function<Cost(int round)> ours;
    std::function<Cost(int round)> reference;
    std::function<void(int round, Side side)> tidy{}; // nothing to remove when empty
};

// Per round: each side's wall time, each side's processor time (empty where not measured),
// and their ratios.
struct Figures {
    std::vector<double> ours, reference, oursCpu, referenceCpu, ratios, cpuRatios;
};

Figures RunPairs(const PairedWork &work, int rounds);

double Median(std::vector<double> values);
// The median over each two rounds, one of each order, of their ratios' geometric mean.
double BalancedRatio(const std::vector<double> &ratios);

// The slowest of `values` over the fastest: how far the rounds of one side disagreed.
double Spread(const std::vector<double> &values);

// A reference whose own rounds spread further than this gives a ratio that cannot be trusted:
// its row says "unsteady" rather than "met".
inline constexpr double kSteadySpread = 1.5;

// One line of the table, in Markdown.
struct TableRow {
    std::string work;
    std::string ours;      // e.g. "0.84 s"
    std::string reference; // what it was compared with and its median
    Figures figures;
    double goal = 0;    // the ratio of wall times to stay at or under
    double cpuGoal = 0; // the ratio of processor times to stay at or under; 0 for none
};

void PrintTableHead();
void PrintRow(const TableRow &row);

std::string Seconds(double seconds);
std::string Ratio(double ratio);

} // namespace bench
