// Prints one table of how our programs compare with their references on this machine:
//   benchrun --kvbench <path> --scratch <folder> [--mib N] [--rounds N]
//            [--only <part of a row's name>]
//            [--suite <folder> --dist <folder> --empty-window <path> --start-rounds N]
//            [--wine-suite <folder> --wine-dist <folder> --wine-empty-window <path>]
// The second line adds the programs' start-up, which needs an X display; the third the start-up
// of the Windows programs under Wine (its prefix and server as the environment sets them up).
// Every figure is a median of interleaved pairs (see Harness.h); only the ratios count, as
// the machine may be busy with other work. bench/run builds what is needed and calls this.
#include "FileWork.h"
#include "Harness.h"
#ifdef KV_BENCH_START_UP
#include "StartUp.h"
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Arguments {
    bench::FileWorkSetup files;
    std::string suite, dist, emptyWindow;
    std::string wineSuite, wineDist, wineEmptyWindow;
    int startRounds = 11;
};

Arguments ReadArguments(int argc, char **argv) {
    Arguments arguments;
    bench::FileWorkSetup &setup = arguments.files;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--only") setup.only = value;
        if (option == "--suite") arguments.suite = value;
        if (option == "--dist") arguments.dist = value;
        if (option == "--empty-window") arguments.emptyWindow = value;
        if (option == "--wine-suite") arguments.wineSuite = value;
        if (option == "--wine-dist") arguments.wineDist = value;
        if (option == "--wine-empty-window") arguments.wineEmptyWindow = value;
        if (option == "--start-rounds") arguments.startRounds = std::atoi(value.c_str());
        if (option == "--kvbench") setup.kvbench = value;
        if (option == "--scratch") setup.scratch = value;
        if (option == "--mib") setup.totalBytes = std::strtoull(value.c_str(), nullptr, 10) << 20;
        if (option == "--rounds") setup.rounds = std::atoi(value.c_str());
    }
    return arguments;
}

// Processor time to the first map is the steadier figure where the program runs alone; under
// Wine much of a start-up is the Wine server's, so there wall time and memory count.
void RunStartUps(const Arguments &arguments) {
#ifdef KV_BENCH_START_UP
    if (!arguments.emptyWindow.empty()) {
        const std::string &suite = arguments.suite, &dist = arguments.dist;
        bench::RunStartUps({.programs = {{"Pegwyn", suite + "/Pegwyn.exe", suite},
                                         {"Setup", dist + "/Setup.exe", dist},
                                         {"Kestrova", suite + "/Kestrova.exe", suite}},
                            .emptyWindow = arguments.emptyWindow,
                            .referenceName = "empty FLTK window with one font",
                            .goal = 1.10,
                            .cpuGoal = 1.05,
                            .memoryGoal = 1.15,
                            .rounds = arguments.startRounds});
    }
    if (!arguments.wineEmptyWindow.empty()) {
        const std::string &suite = arguments.wineSuite, &dist = arguments.wineDist;
        bench::RunStartUps({.programs = {{"Setup.exe", dist + "/Setup.exe", dist},
                                         {"Pegwyn.exe", suite + "/Pegwyn.exe", suite}},
                            .runner = {"wine"},
                            .emptyWindow = arguments.wineEmptyWindow,
                            .referenceName = "empty Win32 window with one font, same Wine",
                            .system = " under Wine",
                            .goal = 1.2,
                            .memoryGoal = 1.2,
                            .rounds = arguments.startRounds});
    }
#else
    (void)arguments;
#endif
}

} // namespace

int main(int argc, char **argv) {
    const Arguments arguments = ReadArguments(argc, argv);
    const bench::FileWorkSetup &setup = arguments.files;
    if (setup.kvbench.empty() || setup.scratch.empty() || setup.rounds < 0) {
        std::fprintf(stderr, "usage: benchrun --kvbench <path> --scratch <folder> [--mib N] "
                             "[--rounds N]\n");
        return 2;
    }
    bench::PrintTableHead();
    RunStartUps(arguments);
    if (setup.rounds > 0) bench::RunFileWork(setup);
    return 0;
}
