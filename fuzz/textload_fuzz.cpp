// Loads any bytes as a memo's text file and lays the text out, checking what every load
// must keep: a refused text leaves the memo as it was, a kept one is within the capacity,
// and the shown lines hold every character once, in order, each where its start says.
// The first two bytes choose the memo's width; the rest is the file.
#include "platform/forms/Memo.h"
#include "platform/rtl/Exception.h"
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string &ScratchFile() {
    static const std::string path = "/tmp/kv-textload-fuzz-" + std::to_string(getpid()) + ".txt";
    return path;
}

void CheckShownLines(const TMemo &memo) {
    const std::string text = memo.Text();
    size_t next = 0;
    for (const TWrappedLine &line : memo.ShownLines()) {
        if (line.Start < int(next) || size_t(line.Start) + line.Text.size() > text.size()) abort();
        if (text.compare(size_t(line.Start), line.Text.size(), line.Text) != 0) abort();
        const std::string between = text.substr(next, size_t(line.Start) - next);
        if (between.find_first_not_of("\r\n") != std::string::npos) abort();
        next = size_t(line.Start) + line.Text.size();
    }
    if (next != text.size()) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    TMemo memo{nullptr};
    memo.SetBounds(0, 0, (data[0] | data[1] << 8) % 1024, 100);
    memo.Font = MakeFont("Times New Roman", 16);
    memo.Lines = {"before"};
    std::ofstream(ScratchFile(), std::ios::binary)
        .write(reinterpret_cast<const char *>(data + 2), std::streamsize(size - 2));
    try {
        memo.LoadFromFile(ScratchFile());
    } catch (const Exception &) {
        if (memo.Lines != std::vector<std::string>{"before"}) abort();
        return 0;
    }
    if (memo.Text().size() > size_t(TMemo::Capacity)) abort();
    CheckShownLines(memo);
    const auto shown = memo.ShownLines();
    const int position = TextPositionAt(shown, data[0], data[1], memo.LinePitch(),
                                        DisplayMeasure(memo.EffectiveFont()));
    if (position < 0 || position > int(memo.Text().size())) abort();
    return 0;
}
