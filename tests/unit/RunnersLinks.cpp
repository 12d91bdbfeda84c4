/*
 * Starts a program named in the environment to make a link, then polls the file system until the
 * link's name appears. The environment is read afresh on each call, so DriveRoot and MakeLink keep
 * no state between them. A missing or empty variable ends either one early, before anything is
 * started.
 */
#include "tests/unit/RunnersLinks.h"
#include "platform/os/win32/Text.h"
#include <cstdlib>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace runners_links {
namespace {

std::wstring SystemName(const std::string &path) {
    std::wstring wide = os::win32::Widen(path);
    for (wchar_t &c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

// The host program, once started, runs beside this one and cannot be waited for: the link
// itself is awaited.
bool Appears(const std::wstring &name) {
    // At most 4000 looks 5 ms apart, so about 20 seconds before giving up.
    for (int waited = 0; waited < 20000; waited += 5) {
        if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(5);
    }
    return false;
}

} // namespace

std::optional<std::string> DriveRoot() {
    const char *drive = std::getenv("KV_DRIVE_LINKS");
    const char *maker = std::getenv("KV_LINK_MAKER");
    if (!drive || !drive[0] || !maker || !maker[0]) return std::nullopt;
    // Only the first character counts: "m:" and "m:\\links" both give "m:\\".
    return std::string(1, drive[0]) + ":\\";
}

bool MakeLink(const std::string &folder, const std::string &link, const std::string &target) {
    const char *maker = std::getenv("KV_LINK_MAKER");
    if (!maker || !maker[0]) return false;
    const std::wstring program = SystemName(maker);
    // Quotes keep a name with spaces one argument; link and target keep their '/' separators,
    // unlike the program and folder.
    std::wstring command = L"\"" + program + L"\" \"" + os::win32::Widen(link) + L"\" \"" +
                           os::win32::Widen(target) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        SystemName(folder).c_str(), &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return Appears(SystemName(folder + "/" + link));
}

bool ShownAsLink(const std::string &path) {
    const DWORD attributes = GetFileAttributesW(SystemName(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace runners_links
