#pragma once
// The controls the programs place on their windows. Each is a plain object holding its
// own state; a display mirrors that state on screen and reports clicks back through
// Click(), the same entry point tests use, and the user's other changes (typing, choosing,
// scrolling, the caret) through entry points of the same kind.
#include "platform/forms/Font.h"
#include "platform/graphics/Bitmap.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TForm;
using TNotifyEvent = std::function<void()>;

class TControl {
  public:
    explicit TControl(TControl *parent);
    virtual ~TControl();
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    int Left = 0, Top = 0, Width = 0, Height = 0;
    // Unset, a control takes its parent's colour and font.
    std::optional<TColor> Color;
    std::optional<TFont> Font;
    TNotifyEvent OnClick;
    int TabOrder = -1; // -1: not a tab stop

    void SetBounds(int left, int top, int width, int height);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible) { visible_ = visible; }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // A click from the user or a test: runs OnClick through the application's dispatch,
    // but only while the control can be seen, as a hidden control cannot be clicked.
    void Click();

    TControl *Parent() const { return parent_; }
    const std::vector<TControl *> &Children() const { return children_; }
    TForm *OwnerForm();
    // Visible together with every parent up to and including its window.
    bool Showing() const;
    TColor EffectiveColor() const;
    TFont EffectiveFont() const;
    // Fits each control inside this one, at any depth, to its content as it is now, where the
    // control follows its content; a control's own content first.
    void FitContents();

  protected:
    // Follows its content where the control does: an auto-sized label takes its size, a
    // scroll box keeps its position within it. Most controls do not.
    virtual void FitToContent() {}
    // Makes a change that the user made on screen, through the application's dispatch as a
    // click runs its handler: the forms are marked changed, so the display brings the change
    // over to every window it touches.
    void UserChange(const TNotifyEvent &change);

  private:
    TControl *parent_;
    std::vector<TControl *> children_;
    bool visible_ = true;
};

// A raised, one-pixel bevelled area in the button-face colour that may hold controls.
class TPanel : public TControl {
  public:
    explicit TPanel(TControl *parent);
    std::string Caption;
};

class TButton : public TControl {
  public:
    using TControl::TControl;
    std::string Caption;
};

// A flat button showing a picture; the colour of the picture's bottom-left pixel is
// drawn as transparent.
class TSpeedButton : public TControl {
  public:
    using TControl::TControl;
    TBitmap Glyph;
};

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

class TLabel : public TControl {
  public:
    using TControl::TControl;
    std::string Caption;
    // An auto-sized label takes the size of its text, as the application's display measures
    // it, and keeps its left edge; one that wraps keeps its width too and takes the height of
    // its lines. It is fitted with the other texts of its window (TApplication::Dispatch).
    bool AutoSize = true;
    // A wrapping label breaks its caption into lines at its width, between words where it
    // can, so that a long text shows whole on more lines instead of running out of the box.
    bool WordWrap = false;
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool Transparent = false;

    // The caption's lines as the label shows them, wrapped at its width when it wraps, in
    // its font as the application's display measures it.
    std::vector<std::string> ShownLines() const;
    // The height those lines take, a line height apiece.
    int ShownHeight() const;

  protected:
    void FitToContent() override;
};

// A picture with change notification, so that its image can follow its size.
class TPicture {
  public:
    const TBitmap &Bitmap() const { return bitmap_; }
    TBitmap &Bitmap() { return bitmap_; }
    // Reads the file afresh; on failure the picture keeps what it held.
    void LoadFromFile(const std::string &path);
    void Assign(const TBitmap &bitmap);
    std::function<void()> OnChange;

  private:
    TBitmap bitmap_;
};

// Shows its picture at its top-left corner, unscaled.
class TImage : public TControl {
  public:
    explicit TImage(TControl *parent);
    TPicture Picture;
    // An auto-sized image takes the size of each picture it is given.
    bool AutoSize = false;
    // The picture's canvas. While there is no picture, a white one of the control's size
    // is made first, and stays.
    TCanvas &Canvas();
};
