#pragma once
#include <string>

// The application's error box: a stop icon, the text and an OK button under the given
// caption, centred on the screen. It is modal: the program's other windows take no input
// while it is open. Returns when OK or the close box is pressed.
void RunErrorBox(const std::string &caption, const std::string &text);
