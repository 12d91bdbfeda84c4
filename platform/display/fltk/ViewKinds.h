#pragma once
// The makers of the views, one for each kind of control, each in the file of its view.
#include "platform/display/fltk/ControlView.h"
#include "platform/display/shared/ViewTable.h"

// A view as the makers make it.
using TFltkView = std::unique_ptr<TFltkControlView>;

TViewMaker<TFltkControlView> MakePanelView, MakeButtonView, MakeSpeedButtonView, MakeLabelView,
    MakeImageView, MakeEditView, MakeDriveComboBoxView, MakeProgressBarView, MakeMemoView,
    MakeScrollBoxView;
