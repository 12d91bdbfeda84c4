#include "platform/display/shared/TabStops.h"
#include "platform/forms/Memo.h"
#include <algorithm>
#include <climits>

namespace {

// A container that is no tab stop itself still holds stops; its children follow the
// ordered siblings, in the order they were made.
int PlaceAmongSiblings(const TControl *control) {
    return control->TabOrder >= 0 ? control->TabOrder : INT_MAX;
}

// Text that reads as plain text is no place for the keyboard, whatever its tab order.
bool IsTabStop(const TControl *control) {
    const auto *memo = dynamic_cast<const TMemo *>(control);
    return control->TabOrder >= 0 && !(memo && memo->ReadsAsPlainText());
}

void CollectTabStops(const TControl &parent, std::vector<TControl *> &stops) {
    std::vector<TControl *> children = parent.Children();
    std::stable_sort(children.begin(), children.end(), [](const TControl *a, const TControl *b) {
        return PlaceAmongSiblings(a) < PlaceAmongSiblings(b);
    });
    for (TControl *child : children) {
        if (!child->Visible()) continue;
        if (IsTabStop(child)) stops.push_back(child);
        CollectTabStops(*child, stops);
    }
}

} // namespace

std::vector<TControl *> TabStops(const TControl &window) {
    std::vector<TControl *> stops;
    CollectTabStops(window, stops);
    return stops;
}
