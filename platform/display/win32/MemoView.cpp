// A memo: its lines as the forms lay them out, drawn with the same measurement, one line
// pitch apart, in a sunken frame when it has a border. The user places the caret and
// selects with the mouse or the arrow keys and copies with Ctrl+C; nothing changes the text.
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/Memo.h"
#include <algorithm>
#include <optional>
#include <tuple>

namespace {

using TMemoLook = std::tuple<std::vector<std::string>, std::string, int, TColor, bool, TColor, int,
                             bool, int, int>;

bool KeyHeld(int key) { return GetKeyState(key) < 0; }

POINT MousePoint(LPARAM lParam) { return {short(LOWORD(lParam)), short(HIWORD(lParam))}; }

// The text goes on the clipboard as the system's Unicode text.
void CopyToClipboard(HWND owner, const std::string &text) {
    const std::wstring wide = Widen(text);
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t *>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

class TWin32MemoView : public TPaintedView {
  public:
    explicit TWin32MemoView(TMemo &memo) : TPaintedView(memo), memo_(memo) {}

  protected:
    DWORD ExtendedStyle() const override { return memo_.Border ? WS_EX_CLIENTEDGE : 0; }

    // The shown lines are laid out again only when something they depend on changed.
    void SyncLook() override {
        const TFont font = memo_.EffectiveFont();
        if (!Changed(look_, {memo_.Lines, font.Name, font.Height, font.Color, font.Bold,
                             memo_.EffectiveColor(), memo_.Width, memo_.WordWrap,
                             memo_.CaretPosition, memo_.SelectionAnchor}))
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
    TMeasureText Measure() const { return DisplayMeasure(memo_.EffectiveFont()); }
    void DrawLine(HDC dc, const TWrappedLine &line, int top);
    void DrawCaret(HDC dc);
    size_t CaretLine() const;
    int PositionAt(POINT point) const;
    std::optional<int> PositionAfterKey(WPARAM key) const;
    bool HandleKey(WPARAM key);

    TMemo &memo_;
    TMemoLook look_;
    std::vector<TWrappedLine> shown_;
};

// The selected part of the line lies on the selection colour, in white.
void TWin32MemoView::DrawLine(HDC dc, const TWrappedLine &line, int top) {
    const TFont font = memo_.EffectiveFont();
    const int left = TMemo::TextMargin;
    const std::wstring text = Widen(line.Text);
    SetTextColor(dc, ToColorRef(font.Color));
    TextOutW(dc, left, top, text.data(), int(text.size()));
    const int from = std::max(memo_.SelStart(), line.Start);
    const int to = std::min(memo_.SelStart() + memo_.SelLength(), line.Start + line.Length());
    if (from >= to) return;
    const int start = OffsetOnLine(line, from, Measure()), end = OffsetOnLine(line, to, Measure());
    FillBox(dc, left + start, top, end - start, memo_.LinePitch(), clNavy);
    SetTextColor(dc, ToColorRef(clWhite));
    const std::wstring selected =
        Widen(line.Text.substr(size_t(from - line.Start), size_t(to - from)));
    TextOutW(dc, left + start, top, selected.data(), int(selected.size()));
}

// The shown line the caret stands on: the first that reaches its place.
size_t TWin32MemoView::CaretLine() const {
    for (size_t index = 0; index + 1 < shown_.size(); ++index)
        if (memo_.CaretPosition <= shown_[index].Start + shown_[index].Length()) return index;
    return shown_.empty() ? 0 : shown_.size() - 1;
}

void TWin32MemoView::DrawCaret(HDC dc) {
    const size_t index = CaretLine();
    const int offset =
        shown_.empty() ? 0 : OffsetOnLine(shown_[index], memo_.CaretPosition, Measure());
    FillBox(dc, TMemo::TextMargin + offset, int(index) * memo_.LinePitch(), 1, memo_.LinePitch(),
            memo_.EffectiveFont().Color);
}

int TWin32MemoView::PositionAt(POINT point) const {
    return TextPositionAt(shown_, point.x - TMemo::TextMargin, point.y, memo_.LinePitch(),
                          Measure());
}

// Where a caret key moves the caret, stepping over a line break whole; nothing for any
// other key. Up and Down keep the caret's distance from the left edge.
std::optional<int> TWin32MemoView::PositionAfterKey(WPARAM key) const {
    const int caret = memo_.CaretPosition;
    const std::string text = memo_.Text();
    if (key == VK_LEFT)
        return std::max(caret - (caret >= 2 && text.compare(caret - 2, 2, "\r\n") == 0 ? 2 : 1), 0);
    if (key == VK_RIGHT) return caret + (text.compare(caret, 2, "\r\n") == 0 ? 2 : 1);
    if (key != VK_HOME && key != VK_END && key != VK_UP && key != VK_DOWN) return std::nullopt;
    if (shown_.empty()) return 0;
    const size_t index = CaretLine();
    const TWrappedLine &line = shown_[index];
    if (key == VK_HOME) return line.Start;
    if (key == VK_END) return line.Start + line.Length();
    const int pitch = memo_.LinePitch();
    const int row = int(index) + (key == VK_UP ? -1 : 1);
    if (row < 0) return caret;
    return TextPositionAt(shown_, OffsetOnLine(line, caret, Measure()), row * pitch, pitch,
                          Measure());
}

// Ctrl+A selects everything and Ctrl+C copies the selection; keys that would type,
// delete or paste do nothing.
bool TWin32MemoView::HandleKey(WPARAM key) {
    if (KeyHeld(VK_CONTROL)) {
        if (key == 'A') {
            memo_.MoveCaret(0, false);
            memo_.MoveCaret(JoinedLength(memo_.Lines), true);
        } else if (key == 'C') {
            const std::string selected = memo_.SelText();
            if (!selected.empty()) CopyToClipboard(window_, selected);
        }
        return key == 'A' || key == 'C';
    }
    const std::optional<int> position = PositionAfterKey(key);
    if (!position) return false;
    memo_.MoveCaret(*position, KeyHeld(VK_SHIFT));
    return true;
}

LRESULT TWin32MemoView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(window_);
        SetCapture(window_);
        memo_.MoveCaret(PositionAt(MousePoint(lParam)), KeyHeld(VK_SHIFT));
        SyncScreen();
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() != window_) return 0;
        memo_.MoveCaret(PositionAt(MousePoint(lParam)), true);
        SyncScreen();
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

std::unique_ptr<TWin32ControlView> MakeMemoView(TControl &control) {
    return ViewOfKind<TWin32MemoView, TMemo>(control);
}
