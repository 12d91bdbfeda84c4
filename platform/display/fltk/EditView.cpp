// A one-line edit box: FLTK's input field in a sunken frame. Every change the user makes
// is reported to the edit box at once, so a handler reads exactly what is shown.
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include "platform/forms/Edit.h"
#include <FL/Fl_Input.H>

namespace {

struct TEditLook {
    TFontKey Font;
    TColor Color;
    bool operator==(const TEditLook &) const = default;
};

class TFltkEditView : public Fl_Input, public TFltkControlView {
  public:
    explicit TFltkEditView(TEdit &edit)
        : Fl_Input(0, 0, 0, 0), TFltkControlView(edit), edit_(edit) {
        box(FL_DOWN_BOX);
        when(FL_WHEN_CHANGED);
        callback(TextChanged, this);
    }
    Fl_Widget &Widget() override { return *this; }

  protected:
    bool SyncLook() override {
        bool changed = false;
        if (edit_.Text != Shown()) {
            value(edit_.Text.data(), int(edit_.Text.size()));
            changed = true;
        }
        const TFont font = edit_.EffectiveFont();
        if (Changed(look_, {KeyOf(font), edit_.EffectiveColor()})) {
            textfont(ScreenFace(font));
            textsize(ScreenSize(font));
            textcolor(ToScreenColor(font.Color));
            color(ToScreenColor(edit_.EffectiveColor()));
            changed = true;
        }
        return changed;
    }

  private:
    std::string Shown() const { return std::string(value(), size_t(size())); }

    static void TextChanged(Fl_Widget *, void *view) {
        auto &self = *static_cast<TFltkEditView *>(view);
        self.edit_.EnterText(self.Shown());
    }

    TEdit &edit_;
    TEditLook look_{};
};

} // namespace

TFltkView MakeEditView(TControl &control) { return ViewOfKind<TFltkEditView, TEdit>(control); }
