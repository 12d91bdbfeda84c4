#pragma once
#include <cstdint>

// A colour as 0xRRGGBB. Pixels of a TBitmap use the same form.
using TColor = uint32_t;

constexpr TColor RGB(uint8_t red, uint8_t green, uint8_t blue) {
    return (TColor(red) << 16) | (TColor(green) << 8) | TColor(blue);
}
constexpr uint8_t RedOf(TColor c) { return (c >> 16) & 0xFF; }
constexpr uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(TColor c) { return c & 0xFF; }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
// The desktop scheme the programs were drawn for: grey button faces, black window text.
constexpr TColor clBtnFace = clSilver;
constexpr TColor clBtnHighlight = clWhite;
constexpr TColor clBtnShadow = clGray;
constexpr TColor clWindowText = clBlack;
constexpr TColor clWindow = clWhite;
