// An image: its picture at the top-left, unscaled, cut to the control's size. Where the
// picture does not reach, whatever lies behind shows through.
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"

namespace {

class TFltkImageView : public TControlWidget {
  public:
    explicit TFltkImageView(TImage &image) : TControlWidget(image), image_(image) {}

  protected:
    bool SyncLook() override { return Changed(shownStamp_, image_.Picture.Bitmap().Stamp()); }

    void DrawControl() override { DrawPicture(image_.Picture.Bitmap(), x(), y(), w(), h()); }

  private:
    TImage &image_;
    uint64_t shownStamp_ = 0;
};

} // namespace

TFltkView MakeImageView(TControl &control) { return ViewOfKind<TFltkImageView, TImage>(control); }
