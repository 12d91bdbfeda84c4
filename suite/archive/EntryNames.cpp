#include "suite/archive/EntryNames.h"
#include "platform/os/Names.h"
#include <algorithm>

namespace suite {
namespace {

constexpr size_t kLongestName = 1024;
constexpr size_t kLongestQuotedName = 120;

// A name the target system would refuse, change or take for a device would fail, or land
// elsewhere, only once the files before it are written.
bool IsSafeComponent(const std::string &component) {
    if (!os::IsKeepableName(component)) return false;
    return std::none_of(component.begin(), component.end(),
                        [](unsigned char c) { return c == 0x7F; });
}

} // namespace

bool IsSafeEntryName(const std::string &name) {
    if (name.empty() || name.size() > kLongestName) return false;
    if (os::SameName(name, kPartialMarkerName)) return false;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('/', start);
        if (!IsSafeComponent(name.substr(start, end - start))) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

bool IsMarkerName(const std::string &name) { return os::SameName(name, kMarkerName); }

std::string PrintableName(const std::string &name) {
    std::string shown;
    for (unsigned char c : name.substr(0, kLongestQuotedName)) {
        shown += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (name.size() > kLongestQuotedName) shown += "...";
    return shown;
}

// Appended piece by piece: GCC 12 for Windows warns falsely of an overlap in
// `"\"" + name + "\""`.
std::string QuotedName(const std::string &name) {
    std::string quoted = "\"";
    quoted += PrintableName(name);
    quoted += '"';
    return quoted;
}

} // namespace suite
