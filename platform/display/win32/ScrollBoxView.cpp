// A scroll box: a window of the box's colour in a sunken edge, with the system's
// vertical scroll bar while the content is taller than the box. The controls' windows lie
// inside it, moved up by the scroll position; the scroll bar writes its place back into
// the box at every move, so the content follows the thumb while it is dragged.
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/ScrollBox.h"
#include <tuple>

namespace {

// How far one notch of the mouse wheel scrolls, and one click on an arrow.
constexpr int WheelStep = 48;
constexpr int LineStep = 16;

class TWin32ScrollBoxView : public TPaintedView {
  public:
    explicit TWin32ScrollBoxView(TScrollBox &box) : TPaintedView(box), box_(box) {}
    POINT ChildOrigin() override { return {0, -box_.VertScrollBar.Position}; }

  protected:
    // The system scrolls it.
    bool OwnWindow() const override { return true; }
    DWORD Style() const override { return WS_VSCROLL; }
    // The system's single border is a sunken edge two pixels wide, as the box counts it.
    DWORD ExtendedStyle() const override { return box_.Border ? WS_EX_CLIENTEDGE : 0; }

    // The forms kept the position within the content's range (TScrollBox::FitToContent).
    void SyncLook() override {
        const bool shown = box_.VertScrollBarShown();
        if (Changed(barShown_, shown)) ShowScrollBar(window_, SB_VERT, shown);
        if (Changed(look_, {box_.VertRange(), box_.ClientHeight(), box_.VertScrollBar.Position})) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMax = std::max(box_.VertRange() - 1, 0);
            info.nPage = UINT(std::max(box_.ClientHeight(), 0));
            info.nPos = box_.VertScrollBar.Position;
            SetScrollInfo(window_, SB_VERT, &info, TRUE);
        }
        if (Changed(colour_, box_.EffectiveColor())) Redraw();
    }

    void Paint(HDC dc, int width, int height) override {
        FillBox(dc, 0, 0, width, height, box_.EffectiveColor());
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_VSCROLL) {
            box_.Scroll(PositionAfter(LOWORD(wParam)));
            return 0;
        }
        if (message == WM_MOUSEWHEEL) {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            box_.Scroll(box_.VertScrollBar.Position - notches * WheelStep);
            return 0;
        }
        return TPaintedView::Handle(message, wParam, lParam);
    }

  private:
    int PositionAfter(int request) const {
        const int position = box_.VertScrollBar.Position, page = box_.ClientHeight();
        switch (request) {
        case SB_LINEUP:
            return position - LineStep;
        case SB_LINEDOWN:
            return position + LineStep;
        case SB_PAGEUP:
            return position - page;
        case SB_PAGEDOWN:
            return position + page;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return box_.MaxVertPosition();
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(window_, SB_VERT, &info);
            return info.nTrackPos;
        }
        default:
            return position;
        }
    }

    TScrollBox &box_;
    std::tuple<int, int, int> look_{-1, -1, -1};
    bool barShown_ = true;
    TColor colour_ = clWhite;
};

} // namespace

TWin32View MakeScrollBoxView(TControl &control) {
    return ViewOfKind<TWin32ScrollBoxView, TScrollBox>(control);
}
