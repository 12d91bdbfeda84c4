#pragma once
// The icons of the suite's programs that have windows, which the Windows builds carry as
// their resources: each one picture 32 pixels a side and one 16, on silver, the colour an
// icon leaves clear.
#include "platform/graphics/Bitmap.h"
#include <string>
#include <vector>

struct TProgramIcon {
    std::string FileName; // the icon file's name, after its program's
    std::vector<TBitmap> Pictures;
};

std::vector<TProgramIcon> ProgramIcons();
