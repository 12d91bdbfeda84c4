// A push button: the button face in its frame, the caption centred, sunk while held, and a
// dotted frame inside while it has the keyboard focus. Space or Enter then clicks it.
#include "platform/display/fltk/Fonts.h"
#include "platform/display/fltk/Paint.h"
#include "platform/display/fltk/ViewKinds.h"
#include <FL/Fl.H>

namespace {

// How far inside the button's edge the focus frame lies: clear of the two-pixel frame,
// with two pixels of face between, so the caption keeps the room it had.
constexpr int FocusInset = 4;

struct TButtonLook {
    std::string Caption;
    TFontKey Font;
    bool operator==(const TButtonLook &) const = default;
};

bool IsPressKey(int key) { return key == ' ' || key == FL_Enter || key == FL_KP_Enter; }

class TFltkButtonView : public TControlWidget {
  public:
    explicit TFltkButtonView(TButton &button) : TControlWidget(button), button_(button) {}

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
        if (Fl::focus() == this)
            DrawFocusRect(x() + FocusInset, y() + FocusInset, w() - 2 * FocusInset,
                          h() - 2 * FocusInset);
    }

    int handle(int event) override;

  private:
    TButton &button_;
    TButtonLook look_;
};

// Only a tab stop takes the focus, by Tab or by a press of the mouse; a key clicks the
// button the way the mouse does, through the same entry point.
int TFltkButtonView::handle(int event) {
    switch (event) {
    case FL_FOCUS:
        if (button_.TabOrder < 0) return 0;
        RedrawWindow();
        return 1;
    case FL_UNFOCUS:
        RedrawWindow();
        return 1;
    case FL_KEYBOARD:
        if (!IsPressKey(Fl::event_key())) return 0;
        button_.Click();
        return 1;
    case FL_PUSH:
        if (Fl::event_button() == FL_LEFT_MOUSE) take_focus();
        return TControlWidget::handle(event);
    default:
        return TControlWidget::handle(event);
    }
}

} // namespace

TFltkView MakeButtonView(TControl &control) {
    return ViewOfKind<TFltkButtonView, TButton>(control);
}
