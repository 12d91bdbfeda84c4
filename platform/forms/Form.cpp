#include "platform/forms/Form.h"
#include "platform/forms/Application.h"
#include <algorithm>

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
    outerWidth_ = width;
    outerHeight_ = height;
    const int border = BorderStyle == TBorderStyle::bsSizeable ? SizeableBorder : 3;
    FitFrame(2 * border, 2 * border + CaptionHeight);
}

void TForm::FitFrame(int width, int height) {
    if (outerWidth_ == 0 && outerHeight_ == 0) return;
    ClientWidth = std::max(outerWidth_ - width, 0);
    ClientHeight = std::max(outerHeight_ - height, 0);
}

void TForm::SetVisible(bool visible) {
    if (visible == Visible()) return;
    TControl::SetVisible(visible);
    static unsigned long windowsShown = 0;
    if (visible) {
        showSequence_ = ++windowsShown;
        Application.FormShown(*this);
    } else {
        Application.FormHidden(*this);
    }
}

void TForm::Close() {
    if (Application.MainForm() == this)
        Application.Terminate();
    else
        Hide();
}

void TForm::FollowScreen(int left, int top, int clientWidth, int clientHeight) {
    UserChange([=, this] {
        Left = left;
        Top = top;
        ClientWidth = clientWidth;
        ClientHeight = clientHeight;
    });
}
