// A memo: its lines as the forms lay them out, drawn with the same measurement, one line
// pitch apart. The user places the caret and selects with the mouse or the arrow keys
// and copies with Ctrl+C; nothing changes the text.
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include "platform/forms/Memo.h"
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <optional>

namespace {

// What the shown lines depend on; the caret and the selection only change what is drawn.
struct TMemoLayout {
    TFontKey Font;
    int Width;
    bool WordWrap, Border;
    bool operator==(const TMemoLayout &) const = default;
};

class TFltkMemoView : public TControlWidget {
  public:
    explicit TFltkMemoView(TMemo &memo) : TControlWidget(memo), memo_(memo) {}

  protected:
    // The shown lines are laid out again only when something they depend on changed: a
    // moved caret or selection is only drawn again.
    bool SyncLook() override {
        bool relaid = Changed(
            layout_, {KeyOf(memo_.EffectiveFont()), memo_.Width, memo_.WordWrap, memo_.Border});
        if (lines_ != memo_.Lines) {
            lines_ = memo_.Lines;
            relaid = true;
        }
        if (relaid) shown_ = memo_.ShownLines();
        bool redrawn = Changed(colour_, memo_.EffectiveColor());
        redrawn |= Changed(caret_, std::make_pair(memo_.CaretPosition, memo_.SelectionAnchor));
        return relaid || redrawn;
    }

    // Only the lines that fall inside the window are drawn; a clip inside the frame cuts
    // the rest, so the text never covers the frame.
    void DrawControl() override {
        FillBox(x(), y(), w(), h(), memo_.EffectiveColor());
        DrawFrame();
        const int frame = memo_.FrameWidth();
        fl_push_clip(x() + frame, y() + frame, w() - 2 * frame, h() - 2 * frame);
        SelectFont(memo_.EffectiveFont());
        const int pitch = memo_.LinePitch();
        for (size_t index = 0; index < shown_.size(); ++index) {
            const int top = TextTop() + int(index) * pitch;
            if (top + pitch < 0) continue;
            if (top > window()->h()) break;
            DrawLine(shown_[index], top);
        }
        if (Fl::focus() == this && !memo_.ReadsAsPlainText()) DrawCaret();
        fl_pop_clip();
    }

    // Sunken: grey and white outside, black and the light face inside.
    void DrawFrame() {
        if (!memo_.Border) return;
        DrawBevel(x(), y(), w(), h(), clBtnShadow, clBtnHighlight);
        DrawBevel(x() + 1, y() + 1, w() - 2, h() - 2, clBlack, clBtnFace);
    }

    int handle(int event) override;

  private:
    int TextLeft() const { return x() + memo_.FrameWidth() + TMemo::TextMargin; }
    int TextTop() const { return y() + memo_.FrameWidth(); }
    TMeasureText Measure() const { return DisplayMeasure(memo_.EffectiveFont()); }
    void RedrawWindow() {
        if (Fl_Window *top = window()) top->redraw();
    }

    void DrawLine(const TWrappedLine &line, int top);
    void DrawCaret();
    size_t CaretLine() const;
    int PositionAtMouse() const;
    std::optional<int> PositionAfterKey(int key) const;
    bool HandleKey();

    TMemo &memo_;
    TMemoLayout layout_{};
    std::vector<std::string> lines_;
    TColor colour_ = ~TColor(0); // none shown yet
    std::pair<int, int> caret_{-1, -1};
    std::vector<TWrappedLine> shown_;
};

// The selected part of the line lies on the selection colour, in white.
void TFltkMemoView::DrawLine(const TWrappedLine &line, int top) {
    const TFont font = memo_.EffectiveFont();
    const int baseline = top + fl_height() - fl_descent();
    fl_color(ToScreenColor(font.Color));
    ::DrawLine(line.Text, TextLeft(), baseline);
    if (font.Underline && line.Length() > 0)
        fl_xyline(TextLeft(), baseline + 1, TextLeft() + LineWidth(line.Text) - 1);
    const int from = std::max(memo_.SelStart(), line.Start);
    const int to = std::min(memo_.SelStart() + memo_.SelLength(), line.Start + line.Length());
    if (from >= to) return;
    const int left = OffsetOnLine(line, from, Measure()), right = OffsetOnLine(line, to, Measure());
    fl_rectf(TextLeft() + left, top, right - left, memo_.LinePitch(), FL_SELECTION_COLOR);
    fl_color(FL_WHITE);
    DrawLinePart(line.Text, size_t(from - line.Start), size_t(to - line.Start), TextLeft(),
                 baseline);
}

// The shown line the caret stands on: the first that reaches its place.
size_t TFltkMemoView::CaretLine() const {
    for (size_t index = 0; index + 1 < shown_.size(); ++index)
        if (memo_.CaretPosition <= shown_[index].Start + shown_[index].Length()) return index;
    return shown_.empty() ? 0 : shown_.size() - 1;
}

void TFltkMemoView::DrawCaret() {
    const int pitch = memo_.LinePitch();
    const size_t index = CaretLine();
    const int offset =
        shown_.empty() ? 0 : OffsetOnLine(shown_[index], memo_.CaretPosition, Measure());
    const int top = TextTop() + int(index) * pitch;
    fl_color(ToScreenColor(memo_.EffectiveFont().Color));
    fl_yxline(TextLeft() + offset, top, top + pitch - 1);
}

int TFltkMemoView::PositionAtMouse() const {
    return TextPositionAt(shown_, Fl::event_x() - TextLeft(), Fl::event_y() - TextTop(),
                          memo_.LinePitch(), Measure());
}

// Where a caret key moves the caret, stepping over a line break whole; nothing for any
// other key. Up and Down keep the caret's distance from the left edge.
std::optional<int> TFltkMemoView::PositionAfterKey(int key) const {
    const int caret = memo_.CaretPosition;
    const std::string text = memo_.Text();
    if (key == FL_Left)
        return std::max(caret - (caret >= 2 && text.compare(caret - 2, 2, "\r\n") == 0 ? 2 : 1), 0);
    if (key == FL_Right) return caret + (text.compare(caret, 2, "\r\n") == 0 ? 2 : 1);
    if (key != FL_Home && key != FL_End && key != FL_Up && key != FL_Down) return std::nullopt;
    if (shown_.empty()) return 0;
    const size_t index = CaretLine();
    const TWrappedLine &line = shown_[index];
    if (key == FL_Home) return line.Start;
    if (key == FL_End) return line.Start + line.Length();
    const int pitch = memo_.LinePitch();
    const int row = int(index) + (key == FL_Up ? -1 : 1);
    if (row < 0) return caret;
    return TextPositionAt(shown_, OffsetOnLine(line, caret, Measure()), row * pitch, pitch,
                          Measure());
}

// Ctrl+A selects everything and Ctrl+C copies the selection; keys that would type,
// delete or paste do nothing.
bool TFltkMemoView::HandleKey() {
    const int key = Fl::event_key();
    if (Fl::event_state(FL_CTRL)) {
        if (key == 'a') {
            memo_.MoveCaret(0, false);
            memo_.MoveCaret(JoinedLength(memo_.Lines), true);
        } else if (key == 'c') {
            const std::string selected = memo_.SelText();
            if (!selected.empty()) Fl::copy(selected.data(), int(selected.size()), 1);
        }
        return key == 'a' || key == 'c';
    }
    const std::optional<int> position = PositionAfterKey(key);
    if (!position) return false;
    memo_.MoveCaret(*position, Fl::event_state(FL_SHIFT) != 0);
    return true;
}

int TFltkMemoView::handle(int event) {
    switch (event) {
    case FL_PUSH:
        if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
        Fl::focus(this);
        memo_.MoveCaret(PositionAtMouse(), Fl::event_state(FL_SHIFT) != 0);
        RedrawWindow();
        return 1;
    case FL_DRAG:
        memo_.MoveCaret(PositionAtMouse(), true);
        RedrawWindow();
        return 1;
    case FL_RELEASE:
        return 1;
    case FL_FOCUS:
    case FL_UNFOCUS:
        RedrawWindow();
        return 1;
    case FL_KEYBOARD:
        if (!HandleKey()) return 0;
        RedrawWindow();
        return 1;
    default:
        return 0;
    }
}

} // namespace

std::unique_ptr<TFltkControlView> MakeMemoView(TControl &control) {
    return ViewOfKind<TFltkMemoView, TMemo>(control);
}
