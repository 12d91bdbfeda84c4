#include "platform/display/fltk/ControlView.h"
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <algorithm>

bool TFltkControlView::Sync(TOrigin parentOrigin) {
    bool changed = SyncLook();
    Fl_Widget &widget = Widget();
    const TControl &control = Control();
    const int x = parentOrigin.X + control.Left, y = parentOrigin.Y + control.Top;
    const int width = std::max(control.Width, 0), height = std::max(control.Height, 0);
    if (x != widget.x() || y != widget.y() || width != widget.w() || height != widget.h()) {
        widget.resize(x, y, width, height);
        changed = true;
    }
    if (control.Visible() != (widget.visible() != 0)) {
        if (control.Visible())
            widget.show();
        else
            widget.hide();
        changed = true;
    }
    return changed;
}

// The group must not become FLTK's current group, or widgets made later would land in
// it; and it must not scale its children when it moves, as the sync places each of them.
TControlWidget::TControlWidget(TControl &control)
    : Fl_Group(0, 0, 0, 0), TFltkControlView(control) {
    end();
    resizable(nullptr);
}

void TControlWidget::draw() {
    fl_push_clip(x(), y(), w(), h());
    DrawControl();
    draw_children();
    fl_pop_clip();
}

// Controls overlap (covers above a picture, a panel above another), so a change of look
// draws the whole window again: it is double-buffered and small.
void TControlWidget::RedrawWindow() {
    if (Fl_Window *top = window()) top->redraw();
}

int TControlWidget::handle(int event) {
    switch (event) {
    case FL_PUSH:
        if (Fl_Group::handle(event)) return 1; // a child control under the mouse takes it
        if (Fl::event_button() == FL_LEFT_MOUSE) {
            held_ = over_ = true;
            RedrawWindow();
        }
        return 1;
    case FL_DRAG:
        if (held_ && Changed(over_, Fl::event_inside(this) != 0)) RedrawWindow();
        return 1;
    case FL_RELEASE: {
        const bool clicked = Held() && Fl::event_inside(this);
        held_ = over_ = false;
        RedrawWindow();
        if (clicked) Control().Click();
        return 1;
    }
    case FL_KEYBOARD:
        return 0; // the window moves the focus, in tab order rather than in FLTK's order
    default:
        return Fl_Group::handle(event);
    }
}
