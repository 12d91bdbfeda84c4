/*
 * Flattens a menu tree into parallel lists, each item ahead of its children.
 */
#include "platform/display/shared/MenuItems.h"

namespace {

void Collect(const std::vector<TMenuItem *> &items, TMenuItems &all) {
    for (const TMenuItem *item : items) {
        all.Items.push_back(item);
        // A copy, so a changed caption shows up in a comparison.
        all.Captions.push_back(item->Caption);
        Collect(item->Items(), all);
    }
}

} // namespace

TMenuItems ItemsOf(const TMainMenu *menu) {
    TMenuItems all;
    if (menu) Collect(menu->Items(), all);
    return all;
}
