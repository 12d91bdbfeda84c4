#pragma once
// How a progress bar is filled, whatever draws it: a sunken two-pixel frame filled from the
// left with blocks of the selection colour, as far as the position reaches within the range.
#include <vector>

// A block in the bar's own coordinates.
struct TProgressBlock {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TProgressBlock &) const = default;
};

// The blocks of a bar of that size filled to `fraction`: whole blocks only, as far as the
// filled share of the room inside the frame reaches, each two thirds as wide as that room is
// high and two pixels from the next; the last one cut to the room.
std::vector<TProgressBlock> ProgressBlocks(int width, int height, double fraction);
