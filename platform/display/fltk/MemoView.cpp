// A memo: its lines as the forms lay them out, drawn with the same measurement, one line
// pitch apart. The user places the caret and selects with the mouse or the arrow keys
// and copies with Ctrl+C; nothing changes the text.
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include "platform/display/shared/MemoKeys.h"
#include "platform/forms/Memo.h"
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <optional>

namespace {

// The memo's keys, by the FLTK keys that press them.
constexpr TMemoKeyBinding<int> MemoKeys[] = {
    {FL_Left, false, TMemoKey::Left}, {FL_Right, false, TMemoKey::Right},
    {FL_Home, false, TMemoKey::Home}, {FL_End, false, TMemoKey::End},
    {FL_Up, false, TMemoKey::Up},     {FL_Down, false, TMemoKey::Down},
    {'a', true, TMemoKey::SelectAll}, {'c', true, TMemoKey::Copy}};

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
    void RedrawWindow() {
        if (Fl_Window *top = window()) top->redraw();
    }

    void DrawLine(const TWrappedLine &line, int top);
    void DrawCaret();
    void PointAtMouse(bool extend);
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
    const std::optional<TLinePart> selected = memo_.SelectionOn(line);
    if (!selected) return;
    fl_rectf(TextLeft() + selected->Left, top, selected->Right - selected->Left, memo_.LinePitch(),
             FL_SELECTION_COLOR);
    fl_color(FL_WHITE);
    DrawLinePart(line.Text, selected->From, selected->To, TextLeft(), baseline);
}

void TFltkMemoView::DrawCaret() {
    const int pitch = memo_.LinePitch();
    const TCaretPlace caret = memo_.CaretPlace();
    const int top = TextTop() + int(caret.Line) * pitch;
    fl_color(ToScreenColor(memo_.EffectiveFont().Color));
    fl_yxline(TextLeft() + caret.Offset, top, top + pitch - 1);
}

void TFltkMemoView::PointAtMouse(bool extend) {
    memo_.PointAt(Fl::event_x() - TextLeft(), Fl::event_y() - TextTop(), extend);
}

bool TFltkMemoView::HandleKey() {
    const std::optional<TMemoKey> pressed =
        MemoKeyOf(MemoKeys, Fl::event_key(), Fl::event_state(FL_CTRL) != 0);
    if (pressed) memo_.PressKey(*pressed, Fl::event_state(FL_SHIFT) != 0);
    return pressed.has_value();
}

int TFltkMemoView::handle(int event) {
    switch (event) {
    case FL_PUSH:
        if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
        Fl::focus(this);
        PointAtMouse(Fl::event_state(FL_SHIFT) != 0);
        RedrawWindow();
        return 1;
    case FL_DRAG:
        PointAtMouse(true);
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

TFltkView MakeMemoView(TControl &control) { return ViewOfKind<TFltkMemoView, TMemo>(control); }
