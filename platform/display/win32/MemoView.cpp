// A memo: its lines as the forms lay them out, drawn with the same measurement, one line
// pitch apart, in a sunken frame when it has a border. The user places the caret and
// selects with the mouse or the arrow keys and copies with Ctrl+C; nothing changes the text.
#include "platform/display/shared/MemoKeys.h"
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/Memo.h"
#include <optional>
#include <tuple>
#include <utility>

namespace {

using TMemoLook =
    std::tuple<std::vector<std::string>, TFontKey, TColor, int, bool, std::pair<int, int>>;

// The memo's keys, by the system's keys that press them.
constexpr TMemoKeyBinding<WPARAM> MemoKeys[] = {
    {VK_LEFT, false, TMemoKey::Left}, {VK_RIGHT, false, TMemoKey::Right},
    {VK_HOME, false, TMemoKey::Home}, {VK_END, false, TMemoKey::End},
    {VK_UP, false, TMemoKey::Up},     {VK_DOWN, false, TMemoKey::Down},
    {'A', true, TMemoKey::SelectAll}, {'C', true, TMemoKey::Copy}};

bool KeyHeld(int key) { return GetKeyState(key) < 0; }

POINT MousePoint(LPARAM lParam) { return {short(LOWORD(lParam)), short(HIWORD(lParam))}; }

class TWin32MemoView : public TPaintedView {
  public:
    explicit TWin32MemoView(TMemo &memo) : TPaintedView(memo), memo_(memo) {}

  protected:
    // It takes the keyboard focus.
    bool OwnWindow() const override { return true; }
    DWORD ExtendedStyle() const override { return memo_.Border ? WS_EX_CLIENTEDGE : 0; }

    // The shown lines are laid out again only when something they depend on changed.
    void SyncLook() override {
        if (!Changed(look_, {memo_.Lines, KeyOf(memo_.EffectiveFont()), memo_.EffectiveColor(),
                             memo_.Width, memo_.WordWrap,
                             std::make_pair(memo_.CaretPosition, memo_.SelectionAnchor)}))
            return;
        shown_ = memo_.ShownLines();
        Redraw();
    }

    void Paint(HDC dc, int width, int height) override {
        FillBox(dc, 0, 0, width, height, memo_.EffectiveColor());
        SelectObject(dc, FontHandle(memo_.EffectiveFont()));
        const int pitch = memo_.LinePitch();
        for (size_t index = 0; index < shown_.size(); ++index) {
            const int top = int(index) * pitch;
            if (top > height) break;
            DrawLine(dc, shown_[index], top);
        }
        if (GetFocus() == window_ && !memo_.ReadsAsPlainText()) DrawCaret(dc);
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void DrawLine(HDC dc, const TWrappedLine &line, int top);
    void DrawCaret(HDC dc);
    void PointAt(POINT point, bool extend);
    bool HandleKey(WPARAM key);

    TMemo &memo_;
    TMemoLook look_;
    std::vector<TWrappedLine> shown_;
};

// The selected part of the line lies on the selection colour, in white.
void TWin32MemoView::DrawLine(HDC dc, const TWrappedLine &line, int top) {
    const int left = TMemo::TextMargin;
    SetTextColor(dc, ToColorRef(memo_.EffectiveFont().Color));
    ::DrawLine(dc, line.Text, left, top);
    const std::optional<TLinePart> selected = memo_.SelectionOn(line);
    if (!selected) return;
    FillBox(dc, left + selected->Left, top, selected->Right - selected->Left, memo_.LinePitch(),
            clNavy);
    SetTextColor(dc, ToColorRef(clWhite));
    DrawLinePart(dc, line.Text, selected->From, selected->To, left, top);
}

void TWin32MemoView::DrawCaret(HDC dc) {
    const TCaretPlace caret = memo_.CaretPlace();
    FillBox(dc, TMemo::TextMargin + caret.Offset, int(caret.Line) * memo_.LinePitch(), 1,
            memo_.LinePitch(), memo_.EffectiveFont().Color);
}

void TWin32MemoView::PointAt(POINT point, bool extend) {
    memo_.PointAt(point.x - TMemo::TextMargin, point.y, extend);
}

bool TWin32MemoView::HandleKey(WPARAM key) {
    const std::optional<TMemoKey> pressed = MemoKeyOf(MemoKeys, key, KeyHeld(VK_CONTROL));
    if (pressed) memo_.PressKey(*pressed, KeyHeld(VK_SHIFT));
    return pressed.has_value();
}

LRESULT TWin32MemoView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(window_);
        SetCapture(window_);
        PointAt(MousePoint(lParam), KeyHeld(VK_SHIFT));
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() != window_) return 0;
        PointAt(MousePoint(lParam), true);
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Redraw();
        return 0;
    case WM_KEYDOWN:
        if (HandleKey(wParam)) return 0;
        return DefWindowProcW(window_, message, wParam, lParam);
    default:
        return TPaintedView::Handle(message, wParam, lParam);
    }
}

} // namespace

TWin32View MakeMemoView(TControl &control) { return ViewOfKind<TWin32MemoView, TMemo>(control); }
