#include "platform/forms/HeadlessDisplay.h"
#include "platform/forms/Application.h"

void THeadlessDisplay::RunMessageLoop(TApplication &app) { app.ShowMainForm(); }

void THeadlessDisplay::ShowErrorBox(const std::string &caption, const std::string &text) {
    ErrorBoxes.push_back({caption, text});
}

TSize THeadlessDisplay::TextExtent(const TFont &font, const std::string &text) {
    return {int(text.size()) * font.PixelHeight() / 2, font.PixelHeight()};
}
