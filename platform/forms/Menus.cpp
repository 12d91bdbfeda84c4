#include "platform/forms/Menus.h"
#include "platform/forms/Application.h"

TMenuItem::TMenuItem(TMainMenu &menu, std::string caption) : Caption(std::move(caption)) {
    menu.items_.push_back(this);
}

TMenuItem::TMenuItem(TMenuItem &parent, std::string caption) : Caption(std::move(caption)) {
    parent.items_.push_back(this);
}

void TMenuItem::Click() {
    if (OnClick) Application.Dispatch(OnClick);
}
