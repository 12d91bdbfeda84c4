#pragma once
// The makers of the views, one for each kind of control, each in the file of its view.
#include "platform/display/shared/ViewTable.h"
#include "platform/display/win32/ControlView.h"

// A view as the makers make it.
using TWin32View = std::unique_ptr<TWin32ControlView>;

TViewMaker<TWin32ControlView> MakePanelView, MakeButtonView, MakeSpeedButtonView, MakeLabelView,
    MakeImageView, MakeEditView, MakeDriveComboBoxView, MakeProgressBarView, MakeMemoView,
    MakeScrollBoxView;

// A view for the control: the one made for its kind. A kind with no view stops the program.
std::unique_ptr<TWin32ControlView> MakeView(TControl &control);
