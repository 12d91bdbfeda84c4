#pragma once
// The BMP file format: reading any valid Windows bitmap, writing 24-bit ones.
#include "platform/graphics/Bitmap.h"
#include <cstdint>
#include <span>
#include <vector>

// Decodes a BMP file's bytes. Throws Exception("Bitmap image is not valid") for anything
// malformed, truncated or unsupported; never reads outside `bytes`.
TBitmap DecodeBmp(std::span<const uint8_t> bytes);

// Encodes a picture as an uncompressed BMP, 24 bits per pixel, or 4 bits per pixel
// when `palette` is given and holds every colour of the picture (at most 16).
std::vector<uint8_t> EncodeBmp(const TBitmap &picture);
std::vector<uint8_t> EncodeBmp4(const TBitmap &picture, const std::vector<TColor> &palette);
