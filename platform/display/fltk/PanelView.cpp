// A panel: its colour inside a raised one-pixel bevel, its caption centred, and its
// controls above it.
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"

namespace {

// Holds the values of the panel that DrawControl reads; one drawn there but left out here could
// change without SyncLook reporting it.
struct TPanelLook {
    std::string Caption;
    TFontKey Font;
    TColor Color;
    bool operator==(const TPanelLook &) const = default;
};

class TFltkPanelView : public TControlWidget {
  public:
    explicit TFltkPanelView(TPanel &panel) : TControlWidget(panel), panel_(panel) {}

  protected:
    bool SyncLook() override {
        return Changed(look_,
                       {panel_.Caption, KeyOf(panel_.EffectiveFont()), panel_.EffectiveColor()});
    }

    void DrawControl() override {
        FillBox(x(), y(), w(), h(), panel_.EffectiveColor());
        // Comes after the fill, which covers the edge pixels too and would wipe out the bevel.
        DrawBevel(x(), y(), w(), h(), clBtnHighlight, clBtnShadow);
        if (panel_.Caption.empty()) return;
        const TFont font = panel_.EffectiveFont();
        const TSize text = MeasureText(font, panel_.Caption);
        // Only the top is worked out here: height 41 and text 13 start it 14 pixels down, while
        // text taller than the panel starts above its top edge.
        DrawTextLines(font, panel_.Caption, x(), y() + (h() - text.Height) / 2, w(),
                      THorizontalPlace::Centre);
    }

  private:
    TPanel &panel_;
    TPanelLook look_;
};

} // namespace

TFltkView MakePanelView(TControl &control) { return ViewOfKind<TFltkPanelView, TPanel>(control); }
