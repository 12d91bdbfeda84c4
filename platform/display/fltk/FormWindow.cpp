#include "platform/display/fltk/FormWindow.h"
#include "platform/display/ScreenDisplay.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewRegistry.h"
#include "platform/display/shared/TabStops.h"
#include "platform/forms/Application.h"
#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// The client area: the form's colour, with the form's controls above it.
class TClientArea : public TControlWidget {
  public:
    explicit TClientArea(TForm &form) : TControlWidget(form), form_(form) {}

  protected:
    void DrawControl() override { FillBox(x(), y(), w(), h(), form_.EffectiveColor()); }

  private:
    TForm &form_;
};

bool HasMenuBar(const TForm &form) { return form.Menu && !form.Menu->Items().empty(); }

// The frame a window manager last drew around a window of each border style, so that a
// window shown later is placed right from the start, without waiting to be told.
std::map<TBorderStyle, TFrameExtents> framesSeen;

// Some keyboard layouts name Shift+Tab a key of its own.
bool IsTabKey(int key) {
    constexpr int IsoLeftTab = 0xfe20;
    return key == FL_Tab || key == IsoLeftTab;
}

} // namespace

TFltkFormWindow::TFltkFormWindow(TForm &form) : Fl_Double_Window(0, 0, 1, 1), form_(form) {
    client_ = new TClientArea(form);
    add(client_);
    menuBar_ = new TFormMenuBar();
    add(menuBar_);
    end();
    resizable(nullptr);
    callback(CloseRequested, this);
}

// A hidden window is brought over only when it is shown, so that nothing is laid out or
// drawn for a window nobody sees, before the first window maps or after.
bool TFltkFormWindow::Sync() {
    if (!form_.Visible() && !shown()) return false;
    syncing_ = true;
    bool changed = SyncFrame();
    changed |= SyncChildren(form_, *client_, {client_->x(), client_->y()});
    if (changed) redraw();
    const bool shownNow = ShowOrHide();
    syncing_ = false;
    return shownNow;
}

bool TFltkFormWindow::SyncFrame() {
    bool changed = false;
    if (!label() || form_.Caption != label()) {
        copy_label(form_.Caption.c_str());
        changed = true;
    }
    if (form_.Menu) changed |= menuBar_->Sync(*form_.Menu);
    changed |= SyncPlace();
    changed |= SyncIcon();
    const Fl_Color colour = ToScreenColor(form_.EffectiveColor());
    if (client_->color() != colour) {
        client_->color(colour);
        changed = true;
    }
    return changed;
}

// Only a change made by the program moves the window, so a window that a window manager
// placed elsewhere stays where it was put. Left and Top place the frame's outer corner, as
// on the target system; the window manager is asked for the client area's place.
bool TFltkFormWindow::SyncPlace() {
    const TFrame wanted{form_.Left,
                        form_.Top,
                        std::max(form_.ClientWidth, 1),
                        std::max(form_.ClientHeight, 1),
                        HasMenuBar(form_) ? MenuBarHeight : 0,
                        form_.BorderStyle != TBorderStyle::bsSizeable};
    if (!Changed(frame_, wanted)) return false;
    const int width = wanted.ClientWidth, height = wanted.ClientHeight + wanted.MenuHeight;
    resize(wanted.Left + extents_.Left, wanted.Top + extents_.Top, width, height);
    if (wanted.Fixed)
        size_range(width, height, width, height);
    else
        size_range(1, 1 + wanted.MenuHeight);
    if (shown()) DescribeFormWindow(*this, form_); // FLTK sent its own hints again, see resize
    return true;
}

// The strips inside the window: the menu bar on top, the client area below it.
void TFltkFormWindow::LayOutStrips() {
    const int menuHeight = frame_.MenuHeight;
    menuBar_->resize(0, 0, w(), menuHeight);
    if (menuHeight > 0)
        menuBar_->show();
    else
        menuBar_->hide();
    client_->resize(0, menuHeight, w(), std::max(h() - menuHeight, 0));
}

// FLTK sends its own Motif hints again whenever a shown window of a fixed size is placed or
// sized (it fixes the size range anew), and those offer a minimise box even to a dialog: the
// form's own hints follow them at once.
void TFltkFormWindow::resize(int x, int y, int width, int height) {
    Fl_Double_Window::resize(x, y, width, height);
    if (shown()) DescribeFormWindow(*this, form_);
    if (!syncing_) {
        frame_.Left = x - extents_.Left;
        frame_.Top = y - extents_.Top;
        frame_.ClientWidth = width;
        frame_.ClientHeight = std::max(height - frame_.MenuHeight, 0);
        form_.FollowScreen(frame_.Left, frame_.Top, frame_.ClientWidth, frame_.ClientHeight);
    }
    LayOutStrips();
}

// A window shown anew gets a frame like the one last seen around a window of its style.
void TFltkFormWindow::ExpectFrame() {
    const auto seen = framesSeen.find(form_.BorderStyle);
    if (seen == framesSeen.end() || seen->second == extents_) return;
    UseFrame(seen->second);
    SyncPlace();
}

void TFltkFormWindow::FrameChanged() {
    const TFrameExtents extents = FrameExtents(*this);
    if (extents == extents_ || extents == TFrameExtents{}) return;
    framesSeen[form_.BorderStyle] = extents;
    UseFrame(extents);
    Sync();
}

// Places and sizes the window anew at its next pass, inside the given frame.
void TFltkFormWindow::UseFrame(const TFrameExtents &extents) {
    extents_ = extents;
    const int menuHeight = HasMenuBar(form_) ? MenuBarHeight : 0;
    form_.FitFrame(extents.Left + extents.Right, extents.Top + extents.Bottom + menuHeight);
    frame_ = {};
}

bool TFltkFormWindow::SyncIcon() {
    if (!Changed(shownIconStamp_, form_.Icon.Stamp())) return false;
    const TBitmap &shown = form_.Icon;
    if (shown.Empty()) {
        icon(static_cast<const Fl_RGB_Image *>(nullptr));
        return false;
    }
    std::vector<uchar> rgb;
    rgb.reserve(shown.Pixels().size() * 3);
    for (TColor pixel : shown.Pixels()) {
        rgb.push_back(RedOf(pixel));
        rgb.push_back(GreenOf(pixel));
        rgb.push_back(BlueOf(pixel));
    }
    const Fl_RGB_Image picture(rgb.data(), shown.Width(), shown.Height(), 3);
    icon(&picture); // the window keeps a copy
    return false;
}

bool TFltkFormWindow::SyncChildren(TControl &parent, Fl_Group &group, TOrigin origin) {
    bool changed = false;
    int index = 0;
    for (TControl *child : parent.Children()) {
        TFltkControlView &view = ViewFor(*child, group, index++);
        changed |= view.Sync(origin);
        if (Fl_Group *inner = view.ChildGroup())
            changed |= SyncChildren(*child, *inner, view.ChildOrigin());
    }
    return changed;
}

// Widgets stack in the order their controls were created: later ones lie above.
TFltkControlView &TFltkFormWindow::ViewFor(TControl &control, Fl_Group &group, int index) {
    auto known = views_.find(&control);
    if (known != views_.end()) return *known->second;
    Fl_Group::current(nullptr);
    TFltkControlView *view = MakeView(control).release(); // the group owns the widget from here
    view->Widget().hide();
    group.insert(view->Widget(), index);
    views_.emplace(&control, view);
    return *view;
}

// A window made visible comes in front of the program's other windows, also when it was
// hidden and shown again since the last pass.
bool TFltkFormWindow::ShowOrHide() {
    if (form_.Visible() && (!shown() || shownSequence_ != form_.ShowSequence())) {
        shownSequence_ = form_.ShowSequence();
        if (!shown()) {
            focusFirstStop_ = true;
            ExpectFrame();
            SetProgramClass(*this);
        }
        show();
        return true;
    }
    if (!form_.Visible() && shown()) hide();
    return false;
}

// Tab and Shift+Tab step through the tab stops; every other key stays with the control that
// has the focus, as FLTK's own stepping (arrow keys, and Tab in the order the widgets were
// made) would pass over the tab order. A window just shown takes the focus at its first
// stop; when it gets the focus back later, FLTK returns it to the control that had it.
int TFltkFormWindow::handle(int event) {
    if (event == FL_KEYBOARD) {
        if (!IsTabKey(Fl::event_key()) || Fl::event_state(FL_CTRL | FL_ALT | FL_META)) return 0;
        return MoveFocus(Fl::focus(), !Fl::event_state(FL_SHIFT)) ? 1 : 0;
    }
    if (event == FL_SHOW) {
        DescribeFormWindow(*this, form_);
        describedOwner_ = 0;
        DescribeOwnerAnew();
    }
    if (event == FL_FOCUS && focusFirstStop_) {
        focusFirstStop_ = false;
        if (MoveFocus(nullptr, true)) return 1;
    }
    return Fl_Double_Window::handle(event);
}

void TFltkFormWindow::DescribeOwnerAnew() {
    if (!owner_ || !shown() || !owner_->shown() || describedOwner_ == fl_xid(owner_)) return;
    DescribeOwner(*this, *owner_);
    describedOwner_ = fl_xid(owner_);
}

// Gives the focus to the next stop after the one holding `from` (the one before it when
// going back), wrapping around at either end; from outside the stops it starts at the
// first or the last. A stop that refuses the focus is passed over.
bool TFltkFormWindow::MoveFocus(const Fl_Widget *from, bool forward) {
    std::vector<Fl_Widget *> stops;
    for (TControl *control : TabStops(form_)) {
        auto view = views_.find(control);
        if (view != views_.end()) stops.push_back(&view->second->Widget());
    }
    const int count = int(stops.size());
    const auto holding = std::find_if(stops.begin(), stops.end(),
                                      [from](Fl_Widget *stop) { return stop->contains(from); });
    int index = holding != stops.end() ? int(holding - stops.begin()) : forward ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + (forward ? 1 : count - 1)) % count;
        if (stops[index]->take_focus()) return true;
    }
    return false;
}

// Only a close request from the window manager closes the form: FLTK also calls this for
// the Escape key, which closes no window of these programs. A window without a close box
// can only be asked to close from outside its frame, by a task bar's Close, which on the
// target system closes the main window and so ends the program.
void TFltkFormWindow::CloseRequested(Fl_Widget *, void *window) {
    if (Fl::event() != FL_CLOSE) return;
    TForm &form = static_cast<TFltkFormWindow *>(window)->form_;
    TForm *closing = form.HasCloseBox() ? &form : Application.MainForm();
    if (closing) Application.Dispatch([closing] { closing->Close(); });
}
