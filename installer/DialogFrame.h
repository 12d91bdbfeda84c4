#pragma once
// The frame every installer window shares: a fixed-size dialog at a fixed place on the
// screen, with or without a close box.
#include "platform/forms/Form.h"

namespace installer {

enum class TCloseBox { Shown, None };

inline void SetUpDialog(TForm &form, const char *caption, int left, int top, int clientWidth,
                        int clientHeight, TCloseBox closeBox) {
    form.Caption = caption;
    form.Left = left;
    form.Top = top;
    form.ClientWidth = clientWidth;
    form.ClientHeight = clientHeight;
    form.BorderStyle = TBorderStyle::bsDialog;
    // A dialog frame offers no minimize or maximize box; without a close box it has no
    // system menu either.
    form.BorderIcons.clear();
    if (closeBox == TCloseBox::Shown) form.BorderIcons.insert(TBorderIcon::biSystemMenu);
}

// The sans serif font of the installer's larger texts, 10 points.
inline TFont LargeFont(TColor colour = clWindowText) {
    TFont font;
    font.Color = colour;
    return font.SetSize(10);
}

} // namespace installer
