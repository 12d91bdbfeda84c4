// A scroll box: a white area in a sunken edge whose controls lie in a clipped inner
// area, moved up by the scroll position, with FLTK's vertical scroll bar at its right
// while the content is taller than the box. The scroll bar writes its place back into the
// box at every move, so the content follows the thumb while it is dragged.
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include "platform/forms/ScrollBox.h"
#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace {

// How far one turn of the mouse wheel scrolls.
constexpr int WheelStep = 48;

// Holds the controls' widgets and draws them cut to its own box.
class TClipGroup : public Fl_Group {
  public:
    TClipGroup() : Fl_Group(0, 0, 0, 0) {
        end();
        resizable(nullptr);
    }

  protected:
    void draw() override {
        fl_push_clip(x(), y(), w(), h());
        draw_children();
        fl_pop_clip();
    }
};

struct TScrollLook {
    int Range, ClientHeight, Position;
    bool BarShown, Border;
    TColor Color;
    bool operator==(const TScrollLook &) const = default;
};

class TFltkScrollBoxView : public TControlWidget {
  public:
    explicit TFltkScrollBoxView(TScrollBox &box) : TControlWidget(box), box_(box) {
        content_ = new TClipGroup();
        scrollBar_ = new Fl_Scrollbar(0, 0, 0, 0);
        scrollBar_->type(FL_VERTICAL);
        scrollBar_->linesize(16);
        scrollBar_->callback(ThumbMoved, this);
        add(content_);
        add(scrollBar_);
    }
    Fl_Group *ChildGroup() override { return content_; }
    TOrigin ChildOrigin() override {
        const int border = box_.BorderWidth();
        return {x() + border, y() + border - box_.VertScrollBar.Position};
    }
    void resize(int x, int y, int width, int height) override {
        Fl_Group::resize(x, y, width, height);
        LayOutParts();
    }

  protected:
    // The forms kept the position within the content's range (TScrollBox::FitToContent).
    bool SyncLook() override {
        const bool changed =
            Changed(look_, {box_.VertRange(), box_.ClientHeight(), box_.VertScrollBar.Position,
                            box_.VertScrollBarShown(), box_.Border, box_.EffectiveColor()});
        if (changed) LayOutParts();
        return changed;
    }

    void DrawControl() override {
        FillBox(x(), y(), w(), h(), box_.EffectiveColor());
        if (!box_.Border) return;
        DrawBevel(x(), y(), w(), h(), clBtnShadow, clBtnHighlight);
        DrawBevel(x() + 1, y() + 1, w() - 2, h() - 2, clBlack, clBtnFace);
    }

    // The wheel scrolls the box wherever the pointer is over it, by a fixed step; left to
    // FLTK it would reach the scroll bar, whose step is a line.
    int handle(int event) override {
        if (event == FL_MOUSEWHEEL) {
            ScrollTo(box_.VertScrollBar.Position + Fl::event_dy() * WheelStep);
            return 1;
        }
        return TControlWidget::handle(event);
    }

  private:
    // The inner area and the scroll bar inside the frame, from the box's present state.
    void LayOutParts() {
        const int border = box_.BorderWidth();
        const int innerHeight = std::max(h() - 2 * border, 0);
        const bool barShown = box_.VertScrollBarShown();
        const int barWidth = barShown ? TScrollBox::ScrollBarWidth : 0;
        content_->resize(x() + border, y() + border, std::max(w() - 2 * border - barWidth, 0),
                         innerHeight);
        scrollBar_->resize(x() + w() - border - barWidth, y() + border, barWidth, innerHeight);
        scrollBar_->value(box_.VertScrollBar.Position, box_.ClientHeight(), 0, box_.VertRange());
        if (barShown)
            scrollBar_->show();
        else
            scrollBar_->hide();
    }

    void ScrollTo(int position) {
        box_.Scroll(position);
        if (Fl_Window *top = window()) top->redraw();
    }

    static void ThumbMoved(Fl_Widget *, void *view) {
        auto &self = *static_cast<TFltkScrollBoxView *>(view);
        self.ScrollTo(self.scrollBar_->value());
    }

    TScrollBox &box_;
    TClipGroup *content_;
    Fl_Scrollbar *scrollBar_;
    TScrollLook look_{};
};

} // namespace

TFltkView MakeScrollBoxView(TControl &control) {
    return ViewOfKind<TFltkScrollBoxView, TScrollBox>(control);
}
