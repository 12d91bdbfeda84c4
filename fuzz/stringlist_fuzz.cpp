// Splits any bytes into lines and checks what every split must keep: no line holds a line end
// or a NUL, and the lines, joined by single breaks, give back the text up to its first NUL with
// every line end made one LF.
#include "platform/rtl/StringList.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> lines = SplitTextLines(text);
    std::string expected;
    const std::string_view kept = text.substr(0, text.find('\0'));
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == '\r' && i + 1 < kept.size() && kept[i + 1] == '\n') continue;
        expected += kept[i] == '\r' ? '\n' : kept[i];
    }
    if (!expected.empty() && expected.back() != '\n') expected += '\n';
    std::string joined;
    for (const std::string &line : lines) {
        if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) abort();
        joined += line + '\n';
    }
    if (joined != expected) abort();
    return 0;
}
