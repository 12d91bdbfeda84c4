#pragma once
// TStringList: lines of text, as the programs load them from text files.
#include <string>
#include <string_view>
#include <vector>

// Splits text into lines at each CR LF pair, lone CR and lone LF. A NUL ends the text; a last
// line without a break counts; a break at the very end adds no empty line; no text, no lines.
// Lines are kept whole, spaces and all.
std::vector<std::string> SplitTextLines(std::string_view text);

class TStringList {
  public:
    // Replaces the list with the lines of a text file, split as by SplitTextLines. Throws
    // "Cannot open file <path>" when the file cannot be read.
    void LoadFromFile(const std::string &path);

    int Count() const { return static_cast<int>(lines_.size()); }

    // Throws "List index out of bounds" for an index below 0 or not below Count().
    const std::string &Strings(int index) const;

    void Add(const std::string &line) { lines_.push_back(line); }
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};
