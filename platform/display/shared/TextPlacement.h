#pragma once
// What both sides of the display lay text out by, before any toolkit measures or draws it.
#include "platform/forms/Controls.h"
#include "platform/forms/TextLayout.h"

// Where a line stands across its box.
enum class THorizontalPlace { Left, Centre, Right };
THorizontalPlace PlaceOf(TAlignment alignment);

// A label's text as it shows, its wrapped lines one below the other.
std::string ShownText(const TLabel &label);
