#include "platform/forms/Memo.h"
#include "platform/forms/Application.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include <algorithm>
#include <climits>

void TMemo::Clear() {
    Lines.clear();
    CaretPosition = SelectionAnchor = 0;
}

// Checks the length before anything changes, so a refused file leaves the memo as it was.
void TMemo::LoadFromFile(const std::string &path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::vector<std::string> loaded = SplitTextLines(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
    if (JoinedLength(loaded) > Capacity) throw Exception(messages::TextExceedsMemoCapacity);
    Lines = std::move(loaded);
    CaretPosition = SelectionAnchor = 0;
}

std::string TMemo::Text() const {
    std::string text;
    for (size_t i = 0; i < Lines.size(); ++i)
        text += (i ? "\r\n" : "") + Lines[i];
    return text;
}

int TMemo::SelStart() const { return std::min(CaretPosition, SelectionAnchor); }

int TMemo::SelLength() const { return std::abs(CaretPosition - SelectionAnchor); }

std::string TMemo::SelText() const {
    const std::string text = Text();
    const size_t start = std::min(size_t(SelStart()), text.size());
    return text.substr(start, size_t(SelLength()));
}

// Places outside the text are pulled to its nearest end, as a click past the last line is.
void TMemo::MoveCaret(int position, bool extend) {
    CaretPosition = std::clamp(position, 0, JoinedLength(Lines));
    if (!extend) SelectionAnchor = CaretPosition;
}

std::vector<TWrappedLine> TMemo::ShownLines() const {
    return WrapLines(Lines, WordWrap ? TextWidth() : INT_MAX, DisplayMeasure(EffectiveFont()));
}

TMeasureText DisplayMeasure(const TFont &font) {
    return [font](std::string_view text) {
        return Application.Display().TextExtent(font, std::string(text)).Width;
    };
}
