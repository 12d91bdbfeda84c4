#pragma once
// The real window of one form: its frame (caption, place, size, icon, border), its menu
// bar and its controls, brought over from the form after every event.
#include "platform/display/fltk/ControlView.h"
#include "platform/display/fltk/FormMenuBar.h"
#include "platform/display/fltk/WindowManager.h"
#include "platform/forms/Form.h"
#include <FL/Fl_Double_Window.H>
#include <unordered_map>

class TFltkFormWindow : public Fl_Double_Window {
  public:
    explicit TFltkFormWindow(TForm &form);
    TForm &Form() const { return form_; }
    // The window of the form's PopupParent, which this one lies in front of.
    void SetOwner(TFltkFormWindow *owner) { owner_ = owner; }
    TFltkFormWindow *Owner() const { return owner_; }
    // Tells the window manager whose window this is, when the owner's window on the server
    // is not the one it was last told of.
    void DescribeOwnerAnew();

    // Brings the form and its controls over and shows or hides the window with the form;
    // true when the window was shown, or brought to the front, by this pass.
    bool Sync();
    // A window manager moved or sized the window: the form follows it.
    void resize(int x, int y, int width, int height) override;
    // The window manager announced the frame it draws around the window: the frame's
    // corner goes to the form's place, and a form sized by its outer size is sized anew.
    void FrameChanged();
    // Tab and Shift+Tab move the keyboard focus through the tab stops.
    int handle(int event) override;

  private:
    struct TFrame {
        int Left, Top, ClientWidth, ClientHeight, MenuHeight;
        bool Fixed;
        bool operator==(const TFrame &) const = default;
    };

    bool SyncFrame();
    void ExpectFrame();
    void UseFrame(const TFrameExtents &extents);
    bool SyncPlace();
    bool SyncIcon();
    bool SyncChildren(TControl &parent, Fl_Group &group, TOrigin origin);
    TFltkControlView &ViewFor(TControl &control, Fl_Group &group, int index);
    void LayOutStrips();
    bool ShowOrHide();
    bool MoveFocus(const Fl_Widget *from, bool forward);
    static void CloseRequested(Fl_Widget *, void *window);

    TForm &form_;
    TFltkFormWindow *owner_ = nullptr;
    unsigned long describedOwner_ = 0; // the owner's window on the server last told of
    TControlWidget *client_;
    TFormMenuBar *menuBar_;
    std::unordered_map<const TControl *, TFltkControlView *> views_; // owned by their groups
    TFrame frame_{};
    TFrameExtents extents_{};
    unsigned long shownSequence_ = 0;
    uint64_t shownIconStamp_ = 0;
    bool syncing_ = false;
    // Set while shown and not yet focused: the first focus goes to the first tab stop.
    bool focusFirstStop_ = false;
};
