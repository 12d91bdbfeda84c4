#pragma once
// Starting other programs. A started program inherits the environment, runs beside the caller
// and is never waited for. A program file runs even without an execute bit and from a file system
// mounted without exec rights, as the target system runs any ".exe" file.
#include <string>

namespace os {

// Tells whether a started program still runs, without waiting for it.
class ProgramWatch {
  public:
    ProgramWatch() = default;
    ~ProgramWatch() { Forget(); }
    ProgramWatch(const ProgramWatch &) = delete;
    ProgramWatch &operator=(const ProgramWatch &) = delete;

    void Watch(int programId);
    // False once the program has ended, and when nothing is watched.
    bool Running() const;
    void Forget();
    // Ends the watched program if it still runs, and returns once it is gone.
    void End();

  private:
    int descriptor_ = -1;
    bool watching_ = false;
};

// Starts the program file with `currentFolder` as its current folder, both named as in
// Paths.h. True once the program runs; false when either is missing, the folder is a link or
// the start fails.
// A watch, when given, follows the started program.
bool StartProgram(const std::string &programPath, const std::string &currentFolder,
                  ProgramWatch *watch = nullptr);

// Starts the program file as StartProgram does, unwatched, with the rights of the user who
// signed in, never with more: a caller that runs with rights raised for it (an installer the
// system elevated) has the desktop's shell start it, as that user; where the caller's rights
// are the user's own, or the shell cannot be reached, it starts the program itself.
bool StartProgramAsUser(const std::string &programPath, const std::string &currentFolder);

// Starts a program by a command line, in the caller's current folder. The first word (in double
// quotes if it holds spaces) names the program, ".exe" added when it has no extension; a bare
// name is looked for in the calling program's own folder, then in the current folder. The
// other words are the program's arguments.
bool WinExec(const std::string &commandLine);

// The running program's own file, for a program that reads its own bytes.
std::string OwnProgramPath();

// The host path of the program file that a command line's first word names, found as WinExec
// finds it; empty when there is none.
std::string FindProgram(const std::string &name);

} // namespace os
