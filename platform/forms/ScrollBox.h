#pragma once
// A scrolling area: a white box in a sunken edge whose vertical scroll bar reaches
// down to the lowest of its controls. Its controls are placed in content coordinates;
// the display shows them moved up by the scroll position.
#include "platform/forms/Controls.h"

class TControlScrollBar {
  public:
    // How far the content is scrolled up, in pixels. Kept while the window is hidden, so
    // it shows the same place when shown again.
    int Position = 0;
};

class TScrollBox : public TControl {
  public:
    explicit TScrollBox(TControl *parent);

    // The scroll bar's width, as the display draws it.
    static constexpr int ScrollBarWidth = 16;

    // A single border, which the target system draws as a sunken edge two pixels wide.
    bool Border = true;
    TControlScrollBar VertScrollBar;

    int BorderWidth() const { return Border ? 2 : 0; }

    // How far the content reaches: the bottom of its lowest visible control.
    int VertRange() const;
    // The height of the part of the content that shows at once.
    int ClientHeight() const { return Height - 2 * BorderWidth(); }
    // The scroll bar shows only when the content is taller than the box.
    bool VertScrollBarShown() const { return VertRange() > ClientHeight(); }
    int ClientWidth() const;
    // The largest scroll position: the content's bottom at the box's bottom.
    int MaxVertPosition() const;
    // Scrolls to the position, kept within 0 and MaxVertPosition().
    void ScrollTo(int position);
    // The user scrolled (the scroll bar, the wheel) to the position, kept as ScrollTo keeps it.
    void Scroll(int position);

  protected:
    // The content may have grown or shrunk: the position is kept within its new range.
    void FitToContent() override { ScrollTo(VertScrollBar.Position); }
};
