// Feeds any bytes to a TLineSplitter in pieces of any sizes, under any limits, and checks that it
// gives what splitting the whole text and then applying the limits gives: the first lines up to
// the line limit, or up to the first line longer than the length limit, which is kept to one
// character more than the limit. The first three bytes choose the line limit, the length limit
// and the piece sizes; the rest is the text.
#include "platform/rtl/StringList.h"
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// 255 stands for "no limit", so that the unlimited reader is fuzzed as well.
size_t LimitFrom(uint8_t byte) { return byte == 255 ? std::numeric_limits<size_t>::max() : byte; }

std::vector<std::string> LimitedWhole(std::string_view text, const TLineLimits &limits) {
    std::vector<std::string> lines = SplitTextLines(text);
    std::vector<std::string> kept;
    for (std::string &line : lines) {
        if (kept.size() == limits.Lines) break;
        const bool tooLong = line.size() > limits.Length;
        kept.push_back(tooLong ? line.substr(0, limits.Length + 1) : line);
        if (tooLong) break;
    }
    return kept;
}

std::vector<std::string> SplitInPieces(std::string_view text, const TLineLimits &limits,
                                       uint8_t pieceSeed) {
    TLineSplitter splitter(limits);
    size_t at = 0;
    unsigned step = pieceSeed;
    while (at < text.size()) {
        // Sizes from 1 to 16 in an order the seed chooses, so pieces split line ends too.
        step = step * 5 + 3;
        const size_t size = 1 + step % 16;
        if (!splitter.Take(text.substr(at, size))) break;
        at += size;
    }
    return splitter.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 3) return 0;
    const TLineLimits limits{LimitFrom(data[0]), LimitFrom(data[1])};
    const std::string_view text(reinterpret_cast<const char *>(data + 3), size - 3);
    if (SplitInPieces(text, limits, data[2]) != LimitedWhole(text, limits)) abort();
    return 0;
}
