// A one-line edit box: the system's own edit control in a sunken frame. Every change the
// user makes is written back into the edit box at once, so a handler reads exactly what is
// shown.
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/NativeView.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/Edit.h"

namespace {

class TWin32EditView : public TNativeView {
  public:
    explicit TWin32EditView(TEdit &edit) : TNativeView(edit), edit_(edit) {}
    ~TWin32EditView() override {
        if (brush_) DeleteObject(brush_);
    }

    // The display's own bringing over of the text changes nothing in the forms.
    void Command(int code) override {
        if (code == EN_CHANGE && ShownText() != edit_.Text) edit_.EnterText(ShownText());
    }
    HBRUSH ControlColors(HDC dc) override {
        SetTextColor(dc, ToColorRef(edit_.EffectiveFont().Color));
        SetBkColor(dc, ToColorRef(edit_.EffectiveColor()));
        return brush_;
    }

  protected:
    HWND MakeWindow(HWND parent) override {
        return MakeNative(parent, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    }
    void SyncLook() override {
        SyncText(edit_.Text);
        SyncFont(edit_.EffectiveFont());
        if (!Changed(colour_, edit_.EffectiveColor()) && brush_) return;
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(ToColorRef(colour_));
        InvalidateRect(window_, nullptr, TRUE);
    }

  private:
    TEdit &edit_;
    TColor colour_ = clWindow;
    HBRUSH brush_ = nullptr;
};

} // namespace

TWin32View MakeEditView(TControl &control) { return ViewOfKind<TWin32EditView, TEdit>(control); }
