#pragma once
// The order in which the forms' windows stack, whatever draws them.
#include "platform/forms/Application.h"
#include <algorithm>
#include <type_traits>
#include <vector>

// The windows of the application's forms, each the one `windowOf(form)` gives (which makes
// it where missing, in the forms' own order; a form it gives none for is left out), in the
// order the forms were last shown, so that windows shown by one handler stack as they were
// shown: the last one in front.
template <class WindowOf> auto WindowsInShowOrder(WindowOf &&windowOf) {
    using TWindow = std::remove_pointer_t<std::invoke_result_t<WindowOf, TForm &>>;
    std::vector<TWindow *> ordered;
    for (const auto &form : Application.Forms())
        if (TWindow *window = windowOf(*form)) ordered.push_back(window);
    std::stable_sort(ordered.begin(), ordered.end(), [](TWindow *a, TWindow *b) {
        return a->Form().ShowSequence() < b->Form().ShowSequence();
    });
    return ordered;
}
