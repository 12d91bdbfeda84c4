// Names the program that started a running one, as the system keeps it: given a program's file
// name, prints the file name of its parent's program and whether this helper runs elevated,
// which under Wine every program of the session does alike. Nothing printed and exit code 1
// when no such program runs or its parent has ended. Built by the test that runs it.
//   wine parent_program.exe Kestrova.exe   ->  explorer.exe elevated
#include <cstdio>
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

namespace {

bool RunsElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool elevated =
        GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
        elevation.TokenIsElevated;
    CloseHandle(token);
    return elevated;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 1;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32First(snapshot, &entry); more && !parent;
         more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, argv[1]) == 0) parent = entry.th32ParentProcessID;
    int status = 1;
    for (BOOL more = Process32First(snapshot, &entry); more && parent;
         more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == parent) {
            std::printf("%s %s\n", entry.szExeFile, RunsElevated() ? "elevated" : "not elevated");
            status = 0;
            break;
        }
    CloseHandle(snapshot);
    return status;
}
