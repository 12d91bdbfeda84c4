#pragma once
#include "platform/graphics/Color.h"
#include <string>

// A font as the programs describe it. Height follows the platform's rule: a negative
// number is a character height in pixels, so -16 is a 16-pixel font.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;
    bool Bold = false;
    bool Underline = false;

    int PixelHeight() const { return Height < 0 ? -Height : Height; }
    // Sets the height from a size in points at the screen's 96 pixels per inch.
    TFont &SetSize(int points) {
        Height = -(points * 96 / 72);
        return *this;
    }
};

inline TFont MakeFont(const std::string &name, int pixelHeight, TColor color = clWindowText) {
    TFont font;
    font.Name = name;
    font.Height = -pixelHeight;
    font.Color = color;
    return font;
}
