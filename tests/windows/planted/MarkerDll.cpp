// A DLL planted where a program could load it in place of the system's own: loaded, it adds a
// line to the file KV_MARKER_FILE names (given when it is built) with its own full name, the
// loading program's and how it came in, then works as the system's copy of the same name,
// to which the build forwards its exports (tests/windows/planted_dlls_wine_e2e.sh). DllMain's
// third argument is null for a load at run time (LoadLibrary) and not null for one that
// imports cause as a program starts.
#include <windows.h>

namespace {

void Append(HANDLE file, const char *text) {
    DWORD written = 0;
    WriteFile(file, text, DWORD(lstrlenA(text)), &written, nullptr);
}

void WriteMarker(HINSTANCE self, bool atRunTime) {
    char dll[1024] = {}, program[1024] = {};
    GetModuleFileNameA(self, dll, sizeof dll - 1);
    GetModuleFileNameA(nullptr, program, sizeof program - 1);
    const HANDLE file =
        CreateFileA(KV_MARKER_FILE, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    Append(file, dll);
    Append(file, "\t");
    Append(file, program);
    Append(file, atRunTime ? "\trun time\n" : "\timport\n");
    CloseHandle(file);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) WriteMarker(self, reserved == nullptr);
    return TRUE;
}
