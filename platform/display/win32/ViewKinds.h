#pragma once
// The makers of the views, one for each kind of control, each in a file of its own.
#include "platform/display/win32/ControlView.h"
#include <memory>

class TEdit;
class TDriveComboBox;
class TProgressBar;
class TMemo;
class TScrollBox;

std::unique_ptr<TControlView> MakePanelView(TPanel &panel);
std::unique_ptr<TControlView> MakeButtonView(TButton &button);
std::unique_ptr<TControlView> MakeSpeedButtonView(TSpeedButton &button);
std::unique_ptr<TControlView> MakeLabelView(TLabel &label);
std::unique_ptr<TControlView> MakeImageView(TImage &image);
std::unique_ptr<TControlView> MakeEditView(TEdit &edit);
std::unique_ptr<TControlView> MakeDriveComboBoxView(TDriveComboBox &box);
std::unique_ptr<TControlView> MakeProgressBarView(TProgressBar &bar);
std::unique_ptr<TControlView> MakeMemoView(TMemo &memo);
std::unique_ptr<TControlView> MakeScrollBoxView(TScrollBox &box);
// A view for the control: the one made for its kind. A kind with no view stops the program.
std::unique_ptr<TControlView> MakeView(TControl &control);
