#include "platform/os/Names.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace os {
namespace {

constexpr size_t kLongestName = 255;

// Names the system gives its devices in every folder; "nul.txt" or "Com1 .log" are the device
// too, as the system reads a name only up to its first dot and without trailing spaces.
constexpr std::array<const char *, 24> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3",   "COM4",
    "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2",   "LPT3",
    "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$"};

bool IsDeviceName(const std::string &name) {
    std::string stem = name.substr(0, name.find('.'));
    stem.erase(stem.find_last_not_of(' ') + 1);
    return std::any_of(kDeviceNames.begin(), kDeviceNames.end(),
                       [&](const char *device) { return SameName(stem, device); });
}

bool HoldsReservedCharacter(const std::string &name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || std::strchr("<>:\"/\\|?*", c) != nullptr;
    });
}

} // namespace

bool IsKeepableName(const std::string &name) {
    if (name.empty() || name.size() > kLongestName) return false;
    if (name.back() == '.' || name.back() == ' ') return false;
    return !HoldsReservedCharacter(name) && !IsDeviceName(name);
}

bool SameName(const std::string &a, const std::string &b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace os
