// A panel: its colour inside a raised one-pixel bevel, its caption centred, and its
// controls' windows inside it.
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include <tuple>

namespace {

class TWin32PanelView : public TPaintedView {
  public:
    explicit TWin32PanelView(TPanel &panel) : TPaintedView(panel), panel_(panel) {}

  protected:
    void SyncLook() override {
        if (Changed(look_,
                    {panel_.Caption, KeyOf(panel_.EffectiveFont()), panel_.EffectiveColor()}))
            Redraw();
    }

    void Paint(HDC dc, int width, int height) override {
        FillBox(dc, 0, 0, width, height, panel_.EffectiveColor());
        DrawBevel(dc, 0, 0, width, height, clBtnHighlight, clBtnShadow);
        if (panel_.Caption.empty()) return;
        const TFont font = panel_.EffectiveFont();
        const TSize text = MeasureText(font, panel_.Caption);
        DrawTextLines(dc, font, panel_.Caption, 0, (height - text.Height) / 2, width,
                      THorizontalPlace::Centre);
    }

  private:
    TPanel &panel_;
    std::tuple<std::string, TFontKey, TColor> look_;
};

} // namespace

TWin32View MakePanelView(TControl &control) { return ViewOfKind<TWin32PanelView, TPanel>(control); }
