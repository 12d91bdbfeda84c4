// A speed button: a flat face in a one-pixel raised bevel with its glyph centred on it,
// sunk while held. The colour of the glyph's bottom-left pixel is transparent.
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"

namespace {

class TWin32SpeedButtonView : public TPaintedView {
  public:
    explicit TWin32SpeedButtonView(TSpeedButton &button) : TPaintedView(button), button_(button) {}

  protected:
    void SyncLook() override {
        if (SamePicture(shownGlyph_, button_.Glyph)) return;
        shownGlyph_ = button_.Glyph;
        Redraw();
    }

    void Paint(HDC dc, int width, int height) override {
        const bool held = Held();
        FillBox(dc, 0, 0, width, height, clBtnFace);
        if (held)
            DrawBevel(dc, 0, 0, width, height, clBtnShadow, clBtnHighlight);
        else
            DrawBevel(dc, 0, 0, width, height, clBtnHighlight, clBtnShadow);
        const TBitmap &glyph = button_.Glyph;
        if (glyph.Empty()) return;
        const int shift = held ? 1 : 0;
        const int left = (width - glyph.Width()) / 2 + shift;
        const int top = (height - glyph.Height()) / 2 + shift;
        // Inside the bevel only, so a glyph as large as the button leaves the bevel whole.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, 1, 1, width - 1, height - 1);
        DrawPicture(dc, glyph, left, top, glyph.Width(), glyph.Height(),
                    glyph.Pixel(0, glyph.Height() - 1), clBtnFace);
        RestoreDC(dc, saved);
    }

  private:
    TSpeedButton &button_;
    TBitmap shownGlyph_;
};

} // namespace

TWin32View MakeSpeedButtonView(TControl &control) {
    return ViewOfKind<TWin32SpeedButtonView, TSpeedButton>(control);
}
