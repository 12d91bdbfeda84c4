// A drive box: FLTK's drop-down choice, one entry per drive ("c: /home/ann"). Choosing an
// entry selects that drive in the drive box at once.
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include "platform/forms/DriveComboBox.h"
#include <FL/Fl_Choice.H>

namespace {

// FLTK reads '@' as the start of a symbol and '&' as a shortcut mark in a label; doubled,
// each shows as itself, so a folder's name shows as it is.
std::string AsLabel(const std::string &text) {
    std::string label;
    for (char c : text) {
        if (c == '@' || c == '&') label += c;
        label += c;
    }
    return label;
}

class TFltkDriveComboBoxView : public Fl_Choice, public TFltkControlView {
  public:
    explicit TFltkDriveComboBoxView(TDriveComboBox &driveBox)
        : Fl_Choice(0, 0, 0, 0), TFltkControlView(driveBox), box_(driveBox) {
        // Entries are added under a plain name and then given their text, which add()
        // would otherwise split into submenus at each '/'.
        for (const os::Drive &drive : box_.Items())
            replace(add("drive"), AsLabel(TDriveComboBox::ItemText(drive)).c_str());
        // A sunken white field with its button, the way a drop-down list looks here.
        box(FL_DOWN_BOX);
        color(ToScreenColor(clWindow));
        when(FL_WHEN_CHANGED);
        callback(DriveChosen, this);
    }
    Fl_Widget &Widget() override { return *this; }

  protected:
    bool SyncLook() override {
        bool changed = false;
        if (box_.ItemIndex() != value()) {
            value(box_.ItemIndex());
            changed = true;
        }
        const TFont font = box_.EffectiveFont();
        if (Changed(font_, KeyOf(font))) {
            textfont(ScreenFace(font));
            textsize(ScreenSize(font));
            textcolor(ToScreenColor(font.Color));
            changed = true;
        }
        return changed;
    }

  private:
    static void DriveChosen(Fl_Widget *, void *view) {
        auto &self = *static_cast<TFltkDriveComboBoxView *>(view);
        self.box_.Choose(self.value());
    }

    TDriveComboBox &box_;
    TFontKey font_{};
};

} // namespace

TFltkView MakeDriveComboBoxView(TControl &control) {
    return ViewOfKind<TFltkDriveComboBoxView, TDriveComboBox>(control);
}
