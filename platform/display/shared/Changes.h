#pragma once
// How a view tells that its control changed since it last brought it over: it keeps what it
// showed and compares.
#include "platform/forms/Font.h"
#include <string>
#include <tuple>

// Keeps `now` as the last value seen; true when it differs from the one kept before.
template <class T> bool Changed(T &kept, const T &now) {
    if (kept == now) return false;
    kept = now;
    return true;
}

// Everything about a font that shows on screen, in a form that can be compared.
using TFontKey = std::tuple<std::string, int, TColor, bool, bool>;
inline TFontKey KeyOf(const TFont &font) {
    return {font.Name, font.Height, font.Color, font.Bold, font.Underline};
}
