// A speed button: a flat face in a one-pixel raised bevel with its glyph centred on it.
// The colour of the glyph's bottom-left pixel is transparent and shows the face.
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include <FL/fl_draw.H>

namespace {

class TFltkSpeedButtonView : public TControlWidget {
  public:
    explicit TFltkSpeedButtonView(TSpeedButton &button) : TControlWidget(button), button_(button) {}

  protected:
    bool SyncLook() override { return Changed(shownStamp_, button_.Glyph.Stamp()); }

    void DrawControl() override {
        const bool held = Held();
        FillBox(x(), y(), w(), h(), clBtnFace);
        if (held)
            DrawBevel(x(), y(), w(), h(), clBtnShadow, clBtnHighlight);
        else
            DrawBevel(x(), y(), w(), h(), clBtnHighlight, clBtnShadow);
        const TBitmap &glyph = button_.Glyph;
        if (glyph.Empty()) return;
        const int shift = held ? 1 : 0;
        const int left = x() + (w() - glyph.Width()) / 2 + shift;
        const int top = y() + (h() - glyph.Height()) / 2 + shift;
        // Inside the bevel only, so a glyph as large as the button leaves the bevel whole.
        fl_push_clip(x() + 1, y() + 1, w() - 2, h() - 2);
        DrawPicture(glyph, left, top, glyph.Width(), glyph.Height(),
                    glyph.Pixel(0, glyph.Height() - 1), clBtnFace);
        fl_pop_clip();
    }

  private:
    TSpeedButton &button_;
    uint64_t shownStamp_ = 0;
};

} // namespace

TFltkView MakeSpeedButtonView(TControl &control) {
    return ViewOfKind<TFltkSpeedButtonView, TSpeedButton>(control);
}
