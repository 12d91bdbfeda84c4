#include "platform/rtl/StringList.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

std::vector<std::string> SplitTextLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
    return lines;
}

void TStringList::LoadFromFile(const std::string &path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    lines_ = SplitTextLines(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

const std::string &TStringList::Strings(int index) const {
    if (index < 0 || index >= Count()) throw Exception(messages::ListIndexOutOfBounds);
    return lines_[static_cast<size_t>(index)];
}
