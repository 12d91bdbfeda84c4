// A label: its text from the top of its box in its font and the font's colour, over its
// colour unless it is transparent. An auto-sized label takes the size of its text and
// keeps its left edge.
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
        if (label_.AutoSize) FitToText();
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
    // An empty label is measured as one blank, so it keeps the height of a line. A wrapping
    // label keeps its width.
    void FitToText() {
        if (label_.WordWrap) {
            label_.Height = label_.ShownHeight();
            return;
        }
        const std::string measured = label_.Caption.empty() ? " " : label_.Caption;
        const TSize size = MeasureText(label_.EffectiveFont(), measured);
        label_.Width = size.Width;
        label_.Height = size.Height;
    }

    TLabel &label_;
    TLabelLook look_;
};

} // namespace

std::unique_ptr<TFltkControlView> MakeLabelView(TLabel &label) {
    return std::make_unique<TFltkLabelView>(label);
}
