#pragma once
// A form's main menu as the system's menu bar; choosing an entry clicks its menu item.
#include "platform/display/shared/MenuItems.h"
#include "platform/display/win32/Win32.h"
#include "platform/forms/Menus.h"
#include <string>
#include <vector>

class TFormMenu {
  public:
    // The bar belongs to the window it is given to, which destroys it with itself.
    TFormMenu() = default;
    TFormMenu(const TFormMenu &) = delete;
    TFormMenu &operator=(const TFormMenu &) = delete;

    // Builds the menu bar afresh when the menu's captions or items changed and gives it to
    // the window; true when it did.
    bool Sync(HWND window, const TMainMenu *menu);
    // The item that a menu command's identifier stands for, if any.
    TMenuItem *ItemOf(int command) const;

  private:
    void AddEntries(HMENU into, const std::vector<TMenuItem *> &items);

    TMenuItems shown_;
    std::vector<TMenuItem *> commands_; // a command's identifier is its index plus one
    HMENU bar_ = nullptr;
};
