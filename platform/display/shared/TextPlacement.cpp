#include "platform/display/shared/TextPlacement.h"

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

std::string ShownText(const TLabel &label) {
    if (!label.WordWrap) return label.Caption;
    const std::vector<std::string> lines = label.ShownLines();
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}
