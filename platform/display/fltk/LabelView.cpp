// A label: its text from the top of its box in its font and the font's colour, over its
// colour unless it is transparent, in the box the forms gave it: an auto-sized label was
// fitted to its text there (TLabel::AutoSize).
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"

namespace {

struct TLabelLook {
    std::string Caption;
    TFontKey Font;
    TColor Color;
    TAlignment Alignment;
    bool Transparent, WordWrap;
    bool operator==(const TLabelLook &) const = default;
};

class TFltkLabelView : public TControlWidget {
  public:
    explicit TFltkLabelView(TLabel &label) : TControlWidget(label), label_(label) {}

  protected:
    bool SyncLook() override {
        return Changed(look_,
                       {label_.Caption, KeyOf(label_.EffectiveFont()), label_.EffectiveColor(),
                        label_.Alignment, label_.Transparent, label_.WordWrap});
    }

    void DrawControl() override {
        if (!label_.Transparent) FillBox(x(), y(), w(), h(), label_.EffectiveColor());
        DrawTextLines(label_.EffectiveFont(), ShownText(label_), x(), y(), w(),
                      PlaceOf(label_.Alignment));
    }

  private:
    TLabel &label_;
    TLabelLook look_;
};

} // namespace

TFltkView MakeLabelView(TControl &control) { return ViewOfKind<TFltkLabelView, TLabel>(control); }
