// What both sides share of Programs.h: how a command line names its program, and where that
// program is looked for.
#include "platform/os/Programs.h"
#include "platform/os/Sides.h"
#include <algorithm>

namespace os {

std::pair<std::string, std::string> side::SplitFirstWord(const std::string &line) {
    const size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos) return {};
    const bool quoted = line[at] == '"';
    const size_t end = quoted ? line.find('"', at + 1) : line.find_first_of(" \t", at);
    const size_t stop = end == std::string::npos ? line.size() : end;
    const std::string first = line.substr(at + quoted, stop - at - quoted);
    const size_t rest = std::min(line.size(), stop + (quoted && end != std::string::npos));
    return {first, line.substr(rest)};
}

// A name with a folder in it is found there alone; a bare name in the program's own folder
// first, as the target system looks for it.
std::string FindProgram(const std::string &name) {
    if (name.empty()) return std::string();
    std::string file = name;
    const size_t base = file.find_last_of("/\\:") + 1;
    if (file.find('.', base) == std::string::npos) file += ".exe";
    if (base > 0) return side::ProgramFile(file);
    const std::string own = side::OwnFolder();
    const std::string inOwnFolder = own.empty() ? std::string() : side::ProgramFile(own + file);
    return inOwnFolder.empty() ? side::ProgramFile(file) : inOwnFolder;
}

bool WinExec(const std::string &commandLine) {
    const auto [first, arguments] = side::SplitFirstWord(commandLine);
    const std::string program = FindProgram(first);
    return !program.empty() && side::StartWithArguments(program, arguments);
}

} // namespace os
