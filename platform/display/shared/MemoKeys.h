#pragma once
// How each side maps its own keys onto the keys a memo answers.
#include "platform/forms/Memo.h"
#include <optional>

// One of a side's keys, with Ctrl held or not, and the memo's key it presses.
template <class Key> struct TMemoKeyBinding {
    Key Pressed;
    bool WithControl;
    TMemoKey Presses;
};

// The memo's key that the side's key presses; none for a key the memo does not answer.
template <class Key, size_t Count>
std::optional<TMemoKey> MemoKeyOf(const TMemoKeyBinding<Key> (&bindings)[Count], Key pressed,
                                  bool control) {
    for (const TMemoKeyBinding<Key> &binding : bindings)
        if (binding.Pressed == pressed && binding.WithControl == control) return binding.Presses;
    return std::nullopt;
}
