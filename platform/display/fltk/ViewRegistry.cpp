// The one place that knows which view shows which kind of control.
#include "platform/display/fltk/ViewRegistry.h"
#include "platform/display/fltk/ViewKinds.h"

// A new kind of control adds its maker here and in ViewKinds.h.
std::unique_ptr<TFltkControlView> MakeView(TControl &control) {
    return MakeViewWith<TFltkControlView>(
        {MakePanelView, MakeButtonView, MakeSpeedButtonView, MakeLabelView, MakeImageView,
         MakeEditView, MakeDriveComboBoxView, MakeProgressBarView, MakeMemoView, MakeScrollBoxView},
        control);
}
