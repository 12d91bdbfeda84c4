#pragma once
#include <string>
#include <vector>

// The application's error box: a stop icon, the text and an OK button under the given
// caption, centred in the screen's work area. It is modal: the program's other windows take
// no input while it is open. Returns when OK or the close box is pressed.
void RunErrorBox(const std::string &caption, const std::string &text);

struct TScreenArea {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Where the box stands in the work area, and its text's lines: a line wider than three
// quarters of the area, box included, breaks, between words where it can, so that the box
// lies wholly inside the area; a text too long for its height starts at the area's top.
struct TErrorBoxLayout {
    TScreenArea Box;
    std::vector<std::string> Lines;
};
TErrorBoxLayout LayOutErrorBox(const std::string &text, const TScreenArea &workArea);
