/*
 * Makes the text the user typed the box's own, inside UserChange.
 */
#include "platform/forms/Edit.h"

void TEdit::EnterText(const std::string &text) {
    UserChange([this, text] { Text = text; });
}
