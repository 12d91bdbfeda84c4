#include "platform/display/fltk/FormMenuBar.h"
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/shared/Changes.h"

namespace {

Fl_Menu_Item BlankEntry() {
    Fl_Menu_Item entry{};
    return entry;
}

} // namespace

// Menus use the system's menu font in the button-face colour, the chosen entry in navy.
TFormMenuBar::TFormMenuBar() : Fl_Menu_Bar(0, 0, 0, 0) {
    box(FL_FLAT_BOX);
    down_box(FL_FLAT_BOX);
    color(ToScreenColor(clBtnFace));
    selection_color(ToScreenColor(clNavy));
    TFont font = MakeFont("MS Sans Serif", 12, clBlack);
    textfont(ScreenFace(font));
    textsize(ScreenSize(font));
}

bool TFormMenuBar::Sync(const TMainMenu &menu) {
    if (!Changed(shown_, ItemsOf(&menu))) return false;
    labels_.clear();
    entries_.clear();
    AddEntries(menu.Items());
    entries_.push_back(BlankEntry());
    this->menu(entries_.data());
    return true;
}

// A separator is no entry of its own in FLTK: it draws a line under the entry before it.
void TFormMenuBar::AddEntries(const std::vector<TMenuItem *> &items) {
    for (TMenuItem *item : items) {
        if (item->IsSeparator()) {
            if (!entries_.empty() && entries_.back().text && !entries_.back().submenu())
                entries_.back().flags |= FL_MENU_DIVIDER;
            continue;
        }
        labels_.push_back(item->Caption);
        Fl_Menu_Item entry = BlankEntry();
        entry.text = labels_.back().c_str();
        if (item->Items().empty()) {
            entry.callback_ = EntryChosen;
            entry.user_data_ = item;
            entries_.push_back(entry);
            continue;
        }
        entry.flags = FL_SUBMENU;
        entries_.push_back(entry);
        AddEntries(item->Items());
        entries_.push_back(BlankEntry());
    }
}

void TFormMenuBar::EntryChosen(Fl_Widget *, void *item) { static_cast<TMenuItem *>(item)->Click(); }
