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

namespace {

// The shown line that a place in the text stands on: the first that reaches it.
size_t LineOf(const std::vector<TWrappedLine> &shown, int position) {
    for (size_t index = 0; index + 1 < shown.size(); ++index)
        if (position <= shown[index].Start + shown[index].Length()) return index;
    return shown.empty() ? 0 : shown.size() - 1;
}

bool BreakAt(const std::string &text, int position) {
    return position >= 0 && text.compare(size_t(position), 2, "\r\n") == 0;
}

} // namespace

void TMemo::PressKey(TMemoKey key, bool extend) {
    UserChange([this, key, extend] {
        if (key == TMemoKey::SelectAll) {
            MoveCaret(0, false);
            MoveCaret(JoinedLength(Lines), true);
        } else if (key == TMemoKey::Copy) {
            if (SelLength() > 0) Application.Display().CopyToClipboard(SelText());
        } else {
            MoveCaret(CaretAfter(key), extend);
        }
    });
}

void TMemo::PointAt(int x, int y, bool extend) {
    UserChange([this, x, y, extend] { MoveCaret(PositionAt(x, y), extend); });
}

int TMemo::CaretAfter(TMemoKey key) const {
    const int caret = CaretPosition;
    if (key == TMemoKey::Left || key == TMemoKey::Right) {
        const std::string text = Text();
        return caret + (key == TMemoKey::Left ? (BreakAt(text, caret - 2) ? -2 : -1)
                                              : (BreakAt(text, caret) ? 2 : 1));
    }
    const std::vector<TWrappedLine> shown = ShownLines();
    if (shown.empty()) return 0;
    const size_t index = LineOf(shown, caret);
    const TWrappedLine &line = shown[index];
    if (key == TMemoKey::Home) return line.Start;
    if (key == TMemoKey::End) return line.Start + line.Length();
    const int row = int(index) + (key == TMemoKey::Up ? -1 : 1);
    if (row < 0) return caret;
    const TMeasureText measure = DisplayMeasure(EffectiveFont());
    return TextPositionAt(shown, OffsetOnLine(line, caret, measure), row * LinePitch(), LinePitch(),
                          measure);
}

int TMemo::PositionAt(int x, int y) const {
    return TextPositionAt(ShownLines(), x, y, LinePitch(), DisplayMeasure(EffectiveFont()));
}

TCaretPlace TMemo::CaretPlace() const {
    const std::vector<TWrappedLine> shown = ShownLines();
    if (shown.empty()) return {};
    const size_t index = LineOf(shown, CaretPosition);
    return {index, OffsetOnLine(shown[index], CaretPosition, DisplayMeasure(EffectiveFont()))};
}

std::optional<TLinePart> TMemo::SelectionOn(const TWrappedLine &line) const {
    const int from = std::max(SelStart(), line.Start);
    const int to = std::min(SelStart() + SelLength(), line.Start + line.Length());
    if (from >= to) return std::nullopt;
    const TMeasureText measure = DisplayMeasure(EffectiveFont());
    return TLinePart{size_t(from - line.Start), size_t(to - line.Start),
                     OffsetOnLine(line, from, measure), OffsetOnLine(line, to, measure)};
}

std::vector<TWrappedLine> TMemo::ShownLines() const {
    return WrapLines(Lines, WordWrap ? TextWidth() : INT_MAX, DisplayMeasure(EffectiveFont()));
}

TMeasureText DisplayMeasure(const TFont &font) {
    return [font](std::string_view text) {
        return Application.Display().TextExtent(font, std::string(text)).Width;
    };
}
