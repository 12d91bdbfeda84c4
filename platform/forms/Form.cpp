#include "platform/forms/Form.h"
#include "platform/forms/Application.h"

namespace {
// The frame of a sizeable window as the programs were laid out for it.
constexpr int SizeableBorder = 4;
constexpr int CaptionHeight = 18;
} // namespace

TForm::TForm() : TControl(nullptr) {
    Color = clBtnFace;
    Font = TFont{};
    TControl::SetVisible(false);
}

void TForm::SetOuterSize(int width, int height) {
    const int border = BorderStyle == TBorderStyle::bsSizeable ? SizeableBorder : 3;
    ClientWidth = width - 2 * border;
    ClientHeight = height - 2 * border - CaptionHeight;
}

void TForm::SetVisible(bool visible) {
    if (visible == Visible()) return;
    TControl::SetVisible(visible);
    if (visible)
        Application.FormShown(*this);
    else
        Application.FormHidden(*this);
}

void TForm::Close() {
    if (Application.MainForm() == this)
        Application.Terminate();
    else
        Hide();
}
