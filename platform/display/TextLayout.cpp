#include "platform/display/TextLayout.h"

std::vector<std::string> TextLines(const std::string &text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

THorizontalPlace PlaceOf(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taCenter:
        return THorizontalPlace::Centre;
    case TAlignment::taRightJustify:
        return THorizontalPlace::Right;
    default:
        return THorizontalPlace::Left;
    }
}
