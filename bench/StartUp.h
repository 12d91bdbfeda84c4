#pragma once
// Each window program from its start to its first mapped window, and its peak memory, against
// a reference window of the same size that opens one font and draws nothing else: an FLTK
// one for the programs of this system, a Win32 one of ours for the Windows programs under
// Wine, started the same way as they are. Needs an X display.
#include "Harness.h"
#include <string>
#include <vector>

namespace bench {

struct StartedProgram {
    std::string name;   // for the table
    std::string path;   // the program file
    std::string folder; // its current folder
};

struct StartUpSetup {
    std::vector<StartedProgram> programs{};
    Command runner{};            // what the program files are started through, e.g. {"wine"}
    std::string emptyWindow{};   // the reference program, started the same way
    std::string referenceName{}; // how the table names it
    std::string system{};        // what the rows add to a program's name, e.g. " under Wine"
    double goal = 0;             // for the ratio of wall times to the first map
    double cpuGoal = 0;          // for the ratio of processor times to it; 0: not measured
    double memoryGoal = 0;       // for the ratio of peak memories
    int rounds = 11;
};

void RunStartUps(const StartUpSetup &setup);

} // namespace bench
