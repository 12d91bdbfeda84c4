#include "platform/display/fltk/FormMenuBar.h"
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"

namespace {

// Every item of the menu, depth first, to tell when the menu must be built again.
void CollectItems(const std::vector<TMenuItem *> &items, std::vector<const TMenuItem *> &all,
                  std::vector<std::string> &captions) {
    for (const TMenuItem *item : items) {
        all.push_back(item);
        captions.push_back(item->Caption);
        CollectItems(item->Items(), all, captions);
    }
}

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
    std::vector<const TMenuItem *> items;
    std::vector<std::string> captions;
    CollectItems(menu.Items(), items, captions);
    if (items == shownItems_ && captions == shownCaptions_) return false;
    shownItems_ = std::move(items);
    shownCaptions_ = std::move(captions);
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
