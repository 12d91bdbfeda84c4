// An image: its picture at the top-left, unscaled, cut to the control's size. Where the
// picture does not reach, the colour of the control it lies on shows.
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"

namespace {

class TWin32ImageView : public TPaintedView {
  public:
    explicit TWin32ImageView(TImage &image) : TPaintedView(image), image_(image) {}

  protected:
    void SyncLook() override {
        const TBitmap &picture = image_.Picture.Bitmap();
        if (SamePicture(shownPicture_, picture)) return;
        shownPicture_ = picture;
        Redraw();
    }

    void Paint(HDC dc, int width, int height) override {
        const TColor behind = image_.Parent() ? image_.Parent()->EffectiveColor() : clBtnFace;
        FillBox(dc, 0, 0, width, height, behind);
        DrawPicture(dc, image_.Picture.Bitmap(), 0, 0, width, height);
    }

  private:
    TImage &image_;
    TBitmap shownPicture_;
};

} // namespace

TWin32View MakeImageView(TControl &control) { return ViewOfKind<TWin32ImageView, TImage>(control); }
