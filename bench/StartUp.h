#pragma once
// Each window program from its start to its first mapped window, and its peak memory, against
// an empty static window of the same size that opens one font. Needs an X display.
#include <string>
#include <vector>

namespace bench {

struct StartedProgram {
    std::string name;   // for the table
    std::string path;   // the program file
    std::string folder; // its current folder
};

struct StartUpSetup {
    std::vector<StartedProgram> programs;
    std::string emptyWindow; // the reference program
    int rounds = 11;
};

void RunStartUps(const StartUpSetup &setup);

} // namespace bench
