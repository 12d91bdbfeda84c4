#pragma once
// What both sides of the display lay text out by, before any toolkit measures or draws it.
#include "platform/forms/Controls.h"
#include <string>
#include <vector>

// The lines of a text: a CR LF pair, a lone CR and a lone LF each end one.
std::vector<std::string> TextLines(const std::string &text);

// Where a line stands across its box.
enum class THorizontalPlace { Left, Centre, Right };
THorizontalPlace PlaceOf(TAlignment alignment);
