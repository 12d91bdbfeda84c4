#include "suite/archive/EntryNames.h"
#include <algorithm>
#include <cctype>

namespace suite {
namespace {

constexpr size_t kLongestName = 1024;
constexpr size_t kLongestQuotedName = 120;

bool EqualIgnoringCase(const std::string &a, const std::string &b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

bool IsSafeComponent(const std::string &component) {
    if (component.empty() || component == "." || component == "..") return false;
    for (unsigned char c : component) {
        if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
    }
    return true;
}

} // namespace

bool IsSafeEntryName(const std::string &name) {
    if (name.empty() || name.size() > kLongestName) return false;
    if (EqualIgnoringCase(name, kPartialMarkerName)) return false;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('/', start);
        if (!IsSafeComponent(name.substr(start, end - start))) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

bool IsMarkerName(const std::string &name) { return EqualIgnoringCase(name, kMarkerName); }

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
