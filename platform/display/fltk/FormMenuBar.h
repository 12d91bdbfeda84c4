#pragma once
// A form's main menu as an FLTK menu bar; choosing an entry clicks its menu item.
#include "platform/display/shared/MenuItems.h"
#include "platform/forms/Menus.h"
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <deque>
#include <string>
#include <vector>

class TFormMenuBar : public Fl_Menu_Bar {
  public:
    TFormMenuBar();
    // Builds the entries afresh when the menu's captions or items changed; true when it did.
    bool Sync(const TMainMenu &menu);

  private:
    void AddEntries(const std::vector<TMenuItem *> &items);
    static void EntryChosen(Fl_Widget *, void *item);

    TMenuItems shown_;
    std::deque<std::string> labels_; // the entries point into these, so they must not move
    std::vector<Fl_Menu_Item> entries_;
};
