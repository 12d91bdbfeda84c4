// The one place that knows which view shows which kind of control.
#include "platform/display/win32/ViewKinds.h"

// A new kind of control adds its maker here and in ViewKinds.h.
std::unique_ptr<TWin32ControlView> MakeView(TControl &control) {
    return MakeViewWith<TWin32ControlView>(
        {MakePanelView, MakeButtonView, MakeSpeedButtonView, MakeLabelView, MakeImageView,
         MakeEditView, MakeDriveComboBoxView, MakeProgressBarView, MakeMemoView, MakeScrollBoxView},
        control);
}
