#pragma once
// A window. Programs derive one class per window, declare its controls as members with
// the window as their parent, and bind their handlers in the constructor.
#include "platform/forms/Controls.h"
#include "platform/forms/Menus.h"
#include <set>
#include <string>

enum class TBorderStyle { bsSingle, bsSizeable, bsDialog };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize };

class TForm : public TControl {
  public:
    TForm();

    std::string Caption;
    // Left and Top are the window's place on the screen; its client area has the size
    // ClientWidth x ClientHeight, below the menu bar when there is one. A window's own
    // Width and Height are left unused.
    int ClientWidth = 0, ClientHeight = 0;
    TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
    std::set<TBorderIcon> BorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize,
                                      TBorderIcon::biMaximize};
    TBitmap Icon;
    TMainMenu *Menu = nullptr;
    // The window this one always lies in front of, as the target system keeps a window in
    // front of the window that owns it: shown later or clicked, the owner still stays behind.
    // None: the window stacks only by when it was shown or activated.
    TForm *PopupParent = nullptr;
    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;

    bool HasCloseBox() const { return BorderIcons.count(TBorderIcon::biSystemMenu) > 0; }
    // Sizes the client area from the window's outer size, frame and caption included, for
    // the frame the programs were laid out with.
    void SetOuterSize(int width, int height);
    // The frame really drawn around the client area takes `width` pixels across and
    // `height` down, menu bar included: a window sized by its outer size keeps that size.
    void FitFrame(int width, int height);

    // Showing a hidden window makes it the active window; showing a visible one, or
    // hiding a hidden one, changes nothing.
    void SetVisible(bool visible) override;
    // Counts the showing of windows: a window shown later has a larger number and lies in
    // front of those shown before it.
    unsigned long ShowSequence() const { return showSequence_; }
    // The close box: closing the main window ends the program, any other is hidden.
    void Close();
    // The user or a window manager moved or sized the window on the screen: the form takes
    // the place and the client size it has there.
    void FollowScreen(int left, int top, int clientWidth, int clientHeight);

  private:
    int outerWidth_ = 0, outerHeight_ = 0; // none until sized by its outer size
    unsigned long showSequence_ = 0;
};
