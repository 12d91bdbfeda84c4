#include "platform/display/fltk/ViewRegistry.h"
#include "platform/display/fltk/ViewKinds.h"
#include "platform/display/shared/ViewLookup.h"
#include "platform/forms/DriveComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/ScrollBox.h"

// A new kind of control adds its line here and its maker in ViewKinds.h.
std::unique_ptr<TFltkControlView> MakeView(TControl &control) {
    std::unique_ptr<TFltkControlView> view;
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
    if (!view) NoViewFor(control);
    return view;
}
