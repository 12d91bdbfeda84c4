#pragma once
// What a menu bar shows of a form's menu, so that a side builds its bar again only when that
// changed.
#include "platform/forms/Menus.h"
#include <string>
#include <vector>

// Every item of a menu, depth first, with its caption.
struct TMenuItems {
    std::vector<const TMenuItem *> Items;
    std::vector<std::string> Captions;
    bool operator==(const TMenuItems &) const = default;
};

// The items of the menu; none for no menu.
TMenuItems ItemsOf(const TMainMenu *menu);
