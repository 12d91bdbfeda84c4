// A label: its text from the top of its box in its font and the font's colour, over its
// colour unless it is transparent, in the box the forms gave it: an auto-sized label was
// fitted to its text there (TLabel::AutoSize).
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include <tuple>

namespace {

constexpr int InkMargin = 2;

// What lies behind a transparent label: the colour of the control it lies on.
TColor BehindColor(const TLabel &label) {
    return label.Parent() ? label.Parent()->EffectiveColor() : clBtnFace;
}

class TWin32LabelView : public TPaintedView {
  public:
    explicit TWin32LabelView(TLabel &label) : TPaintedView(label), label_(label) {}

  protected:
    // Wine draws a line of its outline faces up to two pixels wider than it measures it (the
    // last letter of "(Please ensure that the "drive" selection in this window" lost its
    // last pixels): the label's window keeps that room past its box, so its text shows whole.
    int WindowWidth(int width) const override { return width + InkMargin; }

    void SyncLook() override {
        if (Changed(look_, {label_.Caption, KeyOf(label_.EffectiveFont()), label_.EffectiveColor(),
                            int(label_.Alignment), label_.Transparent, label_.WordWrap}))
            Redraw();
    }

    void Paint(HDC dc, int width, int height) override {
        FillBox(dc, 0, 0, width, height,
                label_.Transparent ? BehindColor(label_) : label_.EffectiveColor());
        DrawTextLines(dc, label_.EffectiveFont(), ShownText(label_), 0, 0, label_.Width,
                      PlaceOf(label_.Alignment));
    }

  private:
    TLabel &label_;
    std::tuple<std::string, TFontKey, TColor, int, bool, bool> look_;
};

} // namespace

TWin32View MakeLabelView(TControl &control) { return ViewOfKind<TWin32LabelView, TLabel>(control); }
