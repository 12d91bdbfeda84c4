#include "platform/rtl/StringList.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileStream.h"

namespace {
// Enough for the lines the programs read in one or two reads, small enough to stop soon.
constexpr int64_t ReadPiece = 4096;
} // namespace

std::vector<std::string> SplitTextLines(std::string_view text) {
    TLineSplitter splitter;
    splitter.Take(text);
    return splitter.Finish();
}

bool TLineSplitter::Take(std::string_view piece) {
    for (const char c : piece) {
        if (done_) break;
        if (c == '\0') {
            done_ = true;
        } else if (c == '\n' && afterCR_) {
            afterCR_ = false;
        } else if (c == '\r' || c == '\n') {
            EndLine();
            afterCR_ = c == '\r';
        } else {
            afterCR_ = false;
            line_ += c;
            if (line_.size() > limits_.Length) {
                EndLine();
                done_ = true;
            }
        }
    }
    return !done_;
}

void TLineSplitter::EndLine() {
    lines_.push_back(std::move(line_));
    line_.clear();
    if (lines_.size() >= limits_.Lines) done_ = true;
}

std::vector<std::string> TLineSplitter::Finish() {
    if (!line_.empty() && lines_.size() < limits_.Lines) EndLine();
    return std::move(lines_);
}

void TStringList::LoadFromFile(const std::string &path, const TLineLimits &limits) {
    TFileStream file(path, fmOpenRead);
    TLineSplitter splitter(limits);
    char piece[ReadPiece];
    int64_t got = 0;
    do
        got = file.Read(piece, ReadPiece);
    while (got > 0 && splitter.Take(std::string_view(piece, static_cast<size_t>(got))));
    lines_ = splitter.Finish();
}

const std::string &TStringList::Strings(int index) const {
    if (index < 0 || index >= Count()) throw Exception(messages::ListIndexOutOfBounds);
    return lines_[static_cast<size_t>(index)];
}
