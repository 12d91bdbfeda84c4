/*
 * Turns a fraction into block rectangles, in whole pixels.
 */
#include "platform/display/shared/ProgressBlocks.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr int FrameWidth = 2;
constexpr int BlockGap = 2;

} // namespace

std::vector<TProgressBlock> ProgressBlocks(int width, int height, double fraction) {
    const int inside = width - 2 * FrameWidth, blockHeight = height - 2 * FrameWidth;
    if (inside <= 0 || blockHeight <= 0) return {};
    const int block = std::max(blockHeight * 2 / 3, 2);
    const int reach = static_cast<int>(std::lround(inside * fraction));
    std::vector<TProgressBlock> blocks;
    // A block that starts before the reach is added at full width: for 104 by 16 and 0.41, the
    // reach is 41 and the step 8 + 2, so blocks start at 0, 10, 20, 30 and 40.
    for (int left = 0; left < reach; left += block + BlockGap)
        blocks.push_back(
            {FrameWidth + left, FrameWidth, std::min(block, inside - left), blockHeight});
    return blocks;
}
