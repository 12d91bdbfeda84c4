// A push button: the button face in its frame, the caption centred, sunk while held.
#include "platform/display/Fonts.h"
#include "platform/display/Paint.h"
#include "platform/display/ViewKinds.h"

namespace {

struct TButtonLook {
    std::string Caption;
    TFontKey Font;
    bool operator==(const TButtonLook &) const = default;
};

class TButtonView : public TControlWidget {
  public:
    explicit TButtonView(TButton &button) : TControlWidget(button), button_(button) {}

  protected:
    bool SyncLook() override {
        return Changed(look_, {button_.Caption, KeyOf(button_.EffectiveFont())});
    }

    // Buttons keep the button-face colour whatever the window's colour.
    void DrawControl() override {
        const int shift = Held() ? 1 : 0;
        FillBox(x(), y(), w(), h(), clBtnFace);
        DrawPushButtonFrame(x(), y(), w(), h(), Held());
        const TFont font = button_.EffectiveFont();
        const TSize text = MeasureText(font, button_.Caption);
        DrawTextLines(font, button_.Caption, x() + shift, y() + (h() - text.Height) / 2 + shift,
                      w(), THorizontalPlace::Centre);
    }

  private:
    TButton &button_;
    TButtonLook look_;
};

} // namespace

std::unique_ptr<TControlView> MakeButtonView(TButton &button) {
    return std::make_unique<TButtonView>(button);
}
