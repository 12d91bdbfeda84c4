#pragma once
// How one control is mirrored on screen: the FLTK widget that shows it, and the step that
// brings the control's state over after each event. Each kind of control has a view class
// of its own, made in one place (ViewRegistry).
#include "platform/display/shared/Changes.h"
#include "platform/forms/Controls.h"
#include <FL/Fl_Group.H>

// Where a control's (0, 0) lies in window coordinates.
struct TOrigin {
    int X = 0;
    int Y = 0;
};

class TFltkControlView {
  public:
    explicit TFltkControlView(TControl &control) : control_(control) {}
    virtual ~TFltkControlView() = default;
    TFltkControlView(const TFltkControlView &) = delete;
    TFltkControlView &operator=(const TFltkControlView &) = delete;

    TControl &Control() const { return control_; }
    virtual Fl_Widget &Widget() = 0;
    // The group that holds the widgets of the control's children; none for a control
    // that cannot hold any.
    virtual Fl_Group *ChildGroup() { return nullptr; }
    // Where the children's (0, 0) lies in window coordinates.
    virtual TOrigin ChildOrigin() { return {Widget().x(), Widget().y()}; }

    // Brings the look, then place, size and visibility over, with the control's (0, 0)
    // at `parentOrigin`; true when anything changed, so the window must be drawn again.
    bool Sync(TOrigin parentOrigin);

  protected:
    // Brings the look over (caption, font, colours, picture); true when it changed. It
    // runs before the control is placed, so a control that takes the size of its content
    // can set that size here.
    virtual bool SyncLook() { return false; }

  private:
    TControl &control_;
};

// A widget that draws its control from the control's state and turns a press and a
// release of the left button inside it into a click. Child controls' widgets lie inside
// it, drawn above it and cut to its box.
class TControlWidget : public Fl_Group, public TFltkControlView {
  public:
    explicit TControlWidget(TControl &control);
    Fl_Widget &Widget() override { return *this; }
    Fl_Group *ChildGroup() override { return this; }

  protected:
    // True while the left button, pressed on the control, is held over it.
    bool Held() const { return held_ && over_; }
    // Draws the control itself, in window coordinates, within its box.
    virtual void DrawControl() = 0;

    void draw() override;
    int handle(int event) override;
    void RedrawWindow();

  private:
    bool held_ = false;
    bool over_ = false;
};
