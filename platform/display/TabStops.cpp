#include "platform/display/TabStops.h"
#include <algorithm>
#include <climits>

namespace {

// A container that is no tab stop itself still holds stops; its children follow the
// ordered siblings, in the order they were made.
int PlaceAmongSiblings(const TControl *control) {
    return control->TabOrder >= 0 ? control->TabOrder : INT_MAX;
}

void CollectTabStops(const TControl &parent, std::vector<TControl *> &stops) {
    std::vector<TControl *> children = parent.Children();
    std::stable_sort(children.begin(), children.end(), [](const TControl *a, const TControl *b) {
        return PlaceAmongSiblings(a) < PlaceAmongSiblings(b);
    });
    for (TControl *child : children) {
        if (!child->Visible()) continue;
        if (child->TabOrder >= 0) stops.push_back(child);
        CollectTabStops(*child, stops);
    }
}

} // namespace

std::vector<TControl *> TabStops(const TControl &window) {
    std::vector<TControl *> stops;
    CollectTabStops(window, stops);
    return stops;
}
