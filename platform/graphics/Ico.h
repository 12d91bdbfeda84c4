#pragma once
// The icon file format, as the Windows builds' resource compiler takes it.
#include "platform/graphics/Bitmap.h"
#include <cstdint>
#include <vector>

// Encodes pictures as one icon file, each picture one image of it in the order given: 32 bits
// per pixel with pixels of the colour `transparent` left clear, in both the alpha channel and
// the mask. Every picture is at most 256 pixels a side.
std::vector<uint8_t> EncodeIco(const std::vector<TBitmap> &pictures, TColor transparent);
