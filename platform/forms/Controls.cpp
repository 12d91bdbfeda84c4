#include "platform/forms/Controls.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include <algorithm>

TControl::TControl(TControl *parent) : parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

TControl::~TControl() {
    if (parent_) std::erase(parent_->children_, this);
    for (TControl *child : children_)
        child->parent_ = nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void TControl::Click() {
    if (Showing() && OnClick) Application.Dispatch(OnClick);
}

void TControl::UserChange(const TNotifyEvent &change) { Application.Dispatch(change); }

TForm *TControl::OwnerForm() {
    TControl *control = this;
    while (control->parent_)
        control = control->parent_;
    return dynamic_cast<TForm *>(control);
}

bool TControl::Showing() const {
    for (const TControl *control = this; control; control = control->parent_)
        if (!control->visible_) return false;
    return true;
}

TColor TControl::EffectiveColor() const {
    if (Color) return *Color;
    return parent_ ? parent_->EffectiveColor() : clBtnFace;
}

TFont TControl::EffectiveFont() const {
    if (Font) return *Font;
    return parent_ ? parent_->EffectiveFont() : TFont{};
}

std::vector<std::string> TLabel::ShownLines() const {
    if (!WordWrap) return TextLines(Caption);
    return WrapText(Caption, std::max(Width, 1), DisplayMeasure(EffectiveFont()));
}

int TLabel::ShownHeight() const {
    const int lineHeight = Application.Display().TextExtent(EffectiveFont(), " ").Height;
    return int(ShownLines().size()) * lineHeight;
}

void TControl::FitContents() {
    for (TControl *child : children_) {
        child->FitContents();
        child->FitToContent();
    }
}

// An empty label is measured as one blank, so it keeps the height of a line.
void TLabel::FitToContent() {
    if (!AutoSize) return;
    if (WordWrap) {
        Height = ShownHeight();
        return;
    }
    const TSize size =
        Application.Display().TextExtent(EffectiveFont(), Caption.empty() ? " " : Caption);
    Width = size.Width;
    Height = size.Height;
}

TPanel::TPanel(TControl *parent) : TControl(parent) { Color = clBtnFace; }

// The file is read into the picture itself, which keeps what it held if the file fails.
void TPicture::LoadFromFile(const std::string &path) {
    bitmap_.LoadFromFile(path);
    if (OnChange) OnChange();
}

void TPicture::Assign(const TBitmap &bitmap) {
    bitmap_ = bitmap;
    if (OnChange) OnChange();
}

TImage::TImage(TControl *parent) : TControl(parent) {
    Picture.OnChange = [this] {
        if (AutoSize && !Picture.Bitmap().Empty()) {
            Width = Picture.Bitmap().Width();
            Height = Picture.Bitmap().Height();
        }
    };
}

TCanvas &TImage::Canvas() {
    if (Picture.Bitmap().Empty()) Picture.Bitmap().SetSize(Width, Height, clWhite);
    return Picture.Bitmap().Canvas();
}
