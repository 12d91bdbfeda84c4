#pragma once
// The makers of the views, one for each kind of control, each in a file of its own.
#include "platform/display/fltk/ControlView.h"
#include <memory>

std::unique_ptr<TFltkControlView> MakePanelView(TPanel &panel);
std::unique_ptr<TFltkControlView> MakeButtonView(TButton &button);
std::unique_ptr<TFltkControlView> MakeSpeedButtonView(TSpeedButton &button);
std::unique_ptr<TFltkControlView> MakeLabelView(TLabel &label);
std::unique_ptr<TFltkControlView> MakeImageView(TImage &image);
class TEdit;
class TDriveComboBox;
class TProgressBar;
std::unique_ptr<TFltkControlView> MakeEditView(TEdit &edit);
std::unique_ptr<TFltkControlView> MakeDriveComboBoxView(TDriveComboBox &box);
std::unique_ptr<TFltkControlView> MakeProgressBarView(TProgressBar &bar);
class TMemo;
class TScrollBox;
std::unique_ptr<TFltkControlView> MakeMemoView(TMemo &memo);
std::unique_ptr<TFltkControlView> MakeScrollBoxView(TScrollBox &box);
