// The one place that knows which view shows which kind of control.
#include "platform/display/win32/Gdi.h"
#include "platform/display/win32/ViewKinds.h"
#include "platform/forms/DriveComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/ScrollBox.h"

namespace {

// Shows its colour only, so that the forms can gain a kind of control before the display
// has learnt to draw it.
class TBlankView : public TPaintedView {
  public:
    using TPaintedView::TPaintedView;

  protected:
    void Paint(HDC dc, int width, int height) override {
        FillBox(dc, 0, 0, width, height, Control().EffectiveColor());
    }
};

template <class Control> using TViewMaker = std::unique_ptr<TControlView> (*)(Control &);

template <class Control>
std::unique_ptr<TControlView> TryKind(TControl &control, TViewMaker<Control> make) {
    if (auto *ofKind = dynamic_cast<Control *>(&control)) return make(*ofKind);
    return nullptr;
}

} // namespace

// A new kind of control adds its line here and its maker in ViewKinds.h.
std::unique_ptr<TControlView> MakeView(TControl &control) {
    std::unique_ptr<TControlView> view;
    if (!view) view = TryKind<TPanel>(control, MakePanelView);
    if (!view) view = TryKind<TButton>(control, MakeButtonView);
    if (!view) view = TryKind<TSpeedButton>(control, MakeSpeedButtonView);
    if (!view) view = TryKind<TLabel>(control, MakeLabelView);
    if (!view) view = TryKind<TImage>(control, MakeImageView);
    if (!view) view = TryKind<TEdit>(control, MakeEditView);
    if (!view) view = TryKind<TDriveComboBox>(control, MakeDriveComboBoxView);
    if (!view) view = TryKind<TProgressBar>(control, MakeProgressBarView);
    if (!view) view = TryKind<TMemo>(control, MakeMemoView);
    if (!view) view = TryKind<TScrollBox>(control, MakeScrollBoxView);
    if (!view) view = std::make_unique<TBlankView>(control);
    return view;
}
