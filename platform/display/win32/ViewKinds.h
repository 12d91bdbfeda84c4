#pragma once
// The makers of the views, one for each kind of control, each in a file of its own.
#include "platform/display/win32/ControlView.h"
#include <memory>

class TEdit;
class TDriveComboBox;
class TProgressBar;
class TMemo;
class TScrollBox;

std::unique_ptr<TWin32ControlView> MakePanelView(TPanel &panel);
std::unique_ptr<TWin32ControlView> MakeButtonView(TButton &button);
std::unique_ptr<TWin32ControlView> MakeSpeedButtonView(TSpeedButton &button);
std::unique_ptr<TWin32ControlView> MakeLabelView(TLabel &label);
std::unique_ptr<TWin32ControlView> MakeImageView(TImage &image);
std::unique_ptr<TWin32ControlView> MakeEditView(TEdit &edit);
std::unique_ptr<TWin32ControlView> MakeDriveComboBoxView(TDriveComboBox &box);
std::unique_ptr<TWin32ControlView> MakeProgressBarView(TProgressBar &bar);
std::unique_ptr<TWin32ControlView> MakeMemoView(TMemo &memo);
std::unique_ptr<TWin32ControlView> MakeScrollBoxView(TScrollBox &box);
// A view for the control: the one made for its kind. A kind with no view stops the program.
std::unique_ptr<TWin32ControlView> MakeView(TControl &control);
