#pragma once
// TStringList: lines of text, as the programs load them from text files.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Splits text into lines at each CR LF pair, lone CR and lone LF. A NUL ends the text; a last
// line without a break counts; a break at the very end adds no empty line; no text, no lines.
// Lines are kept whole, spaces and all.
std::vector<std::string> SplitTextLines(std::string_view text);

// How much of a text a reader takes: at most `Lines` lines, none longer than `Length`.
struct TLineLimits {
    size_t Lines = std::numeric_limits<size_t>::max();
    size_t Length = std::numeric_limits<size_t>::max();
};

// Splits text handed over piece by piece, as SplitTextLines splits it whole, and stops taking
// text once the limits are reached, so that a reader need read no further than it uses. A line
// longer than the limit ends the text there, kept to one character more than the limit, so
// that the caller can tell it from a line that fits.
class TLineSplitter {
  public:
    // A limit of no lines takes no text at all.
    explicit TLineSplitter(const TLineLimits &limits = {})
        : limits_(limits), done_(limits.Lines == 0) {}
    // Takes the next piece of text; false once no more text is wanted.
    bool Take(std::string_view piece);
    // The lines, the last one included even without a line end.
    std::vector<std::string> Finish();

  private:
    void EndLine();

    TLineLimits limits_;
    std::vector<std::string> lines_;
    std::string line_;
    bool afterCR_ = false;
    bool done_ = false;
};

class TStringList {
  public:
    // Replaces the list with the lines of a text file, split as by SplitTextLines, reading no
    // further than the limits let the lines go (see TLineSplitter). Throws "Cannot open file
    // <path>" when the file cannot be read.
    void LoadFromFile(const std::string &path, const TLineLimits &limits = {});

    int Count() const { return static_cast<int>(lines_.size()); }

    // Throws "List index out of bounds" for an index below 0 or not below Count().
    const std::string &Strings(int index) const;

    void Add(const std::string &line) { lines_.push_back(line); }
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};
