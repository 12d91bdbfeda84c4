#pragma once
// The programs' fonts on screen. Layout and drawing both go through here, so that text
// takes on screen exactly the room that was measured for it.
#include "platform/display/shared/TextPlacement.h"
#include "platform/forms/Display.h"
#include "platform/forms/Font.h"
#include <FL/Enumerations.H>
#include <string>
#include <string_view>

// The installed face that stands in for the font, with its weight; opens it on first use.
Fl_Font ScreenFace(const TFont &font);
// The size in pixels the stand-in face is drawn at, so that the designed texts fit.
int ScreenSize(const TFont &font);
// Makes the font current for measuring and drawing.
void SelectFont(const TFont &font);

// The width of one line in the current font, with its tabs expanded to the next stop,
// every eight average characters from the line's left edge.
int LineWidth(std::string_view line);
// Draws the characters from `from` to `to` of one line in the current font and colour,
// each where it stands when the whole line is drawn from `left`: tabs leave blank room.
void DrawLinePart(std::string_view line, size_t from, size_t to, int left, int baseline);
inline void DrawLine(std::string_view line, int left, int baseline) {
    DrawLinePart(line, 0, line.size(), left, baseline);
}

// The room the text takes: its widest line by the number of lines times the line height.
TSize MeasureText(const TFont &font, const std::string &text);

// Draws the lines from the top of the box, each placed across the box's width, in the
// font's colour, underlined when the font is.
void DrawTextLines(const TFont &font, const std::string &text, int x, int y, int width,
                   THorizontalPlace place);
