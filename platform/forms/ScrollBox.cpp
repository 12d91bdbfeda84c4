#include "platform/forms/ScrollBox.h"
#include <algorithm>

TScrollBox::TScrollBox(TControl *parent) : TControl(parent) { Color = clWhite; }

int TScrollBox::VertRange() const {
    int bottom = 0;
    for (const TControl *child : Children())
        if (child->Visible()) bottom = std::max(bottom, child->Top + child->Height);
    return bottom;
}

int TScrollBox::ClientWidth() const {
    return Width - 2 * BorderWidth() - (VertScrollBarShown() ? ScrollBarWidth : 0);
}

int TScrollBox::MaxVertPosition() const { return std::max(0, VertRange() - ClientHeight()); }

void TScrollBox::ScrollTo(int position) {
    VertScrollBar.Position = std::clamp(position, 0, MaxVertPosition());
}

void TScrollBox::Scroll(int position) {
    UserChange([this, position] { ScrollTo(position); });
}
