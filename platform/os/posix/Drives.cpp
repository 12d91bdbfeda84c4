#include "platform/os/Drives.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace os {
namespace {

std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

void SetDrive(std::vector<Drive> &table, char letter, const std::string &folder) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    auto same = [letter](const Drive &drive) { return drive.letter == letter; };
    table.erase(std::remove_if(table.begin(), table.end(), same), table.end());
    table.push_back({letter, WithoutTrailingSlashes(folder)});
}

void SortByLetter(std::vector<Drive> &table) {
    std::sort(table.begin(), table.end(),
              [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
}

// Whether `folder` is `path` or one of its ancestors, comparing whole components.
bool Holds(const std::string &folder, const std::string &path) {
    if (folder == "/") return !path.empty() && path[0] == '/';
    if (path.compare(0, folder.size(), folder) != 0) return false;
    return path.size() == folder.size() || path[folder.size()] == '/';
}

// The folder with its symbolic links resolved, so that it compares with getcwd's answer.
std::string Resolved(const std::string &folder) {
    char buffer[PATH_MAX];
    return realpath(folder.c_str(), buffer) ? std::string(buffer) : folder;
}

} // namespace

std::vector<Drive> ParseDriveTable(const std::string &text) {
    std::vector<Drive> table;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.size() < 3 || pair[1] != '=' || pair[2] != '/') continue;
        if (!std::isalpha(static_cast<unsigned char>(pair[0]))) continue;
        SetDrive(table, pair[0], pair.substr(2));
    }
    SortByLetter(table);
    return table;
}

std::vector<Drive> Drives() {
    if (const char *text = std::getenv("KESTROVA_DRIVES")) return ParseDriveTable(text);
    std::vector<Drive> table;
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/') SetDrive(table, 'c', home);
    SetDrive(table, 'z', "/");
    SortByLetter(table);
    return table;
}

std::optional<Drive> DriveOf(const std::string &hostPath) {
    std::optional<Drive> closest;
    size_t closestLength = 0;
    for (const Drive &drive : Drives()) {
        for (const std::string &folder : {drive.folder, Resolved(drive.folder)}) {
            if (!Holds(folder, hostPath)) continue;
            if (closest && folder.size() <= closestLength) continue;
            closest = Drive{drive.letter, folder};
            closestLength = folder.size();
        }
    }
    return closest;
}

} // namespace os
