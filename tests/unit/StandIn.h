#pragma once
// The stand-in program (StandInProgram.cpp), built beside the test program, which the tests
// start wherever the code under test starts a program, and what it reports. Also the test
// program's own file, and whether a program, named by its id, still runs.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The running test program's file.
std::filesystem::path TestProgramPath();
std::filesystem::path StandInProgram();

// A copy of the stand-in at `path`; a program file that nobody may run where files carry
// execute bits and `runnable` is false.
void PlaceStandIn(const std::filesystem::path &path, bool runnable = true);

// The steps that every stand-in started from now on takes, each step its words: "report FILE",
// "copy FROM TO" (a folder's files into a folder), "move FROM TO", "link TARGET NAME",
// "touch FILE", "wait FILE" (until it exists), "sleep MILLISECONDS", "exit CODE",
// "start-watched PROGRAM FOLDER" (which takes the child's steps). Empty steps take the
// variable away.
using TStandInSteps = std::vector<std::vector<std::string>>;
void GiveStandInSteps(const TStandInSteps &steps);
void GiveStandInChildSteps(const TStandInSteps &steps);

// What the step "report" wrote: where the stand-in ran, its own file, its id and its
// arguments joined by spaces. Empty (Made false) when no report came within thirty seconds.
struct TStandInReport {
    bool Made = false;
    std::string Folder;
    std::string File;
    long long Id = 0;
    std::string Arguments;
};
TStandInReport AwaitStandInReport(const std::filesystem::path &report);

// Whether two names name the one file or folder; the systems differ in how they spell a
// path (separators, letter case, a full or a relative name).
::testing::AssertionResult NameTheSameFile(const std::string &name, const std::string &other);

// True once the program with this id has ended, waiting up to `milliseconds`. A program that
// has ended but not yet been collected by its parent counts as ended.
bool ProgramEndsWithin(long long id, int milliseconds);
// Ends the program with this id at once, if it runs.
void KillProgram(long long id);
