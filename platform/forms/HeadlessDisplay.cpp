#include "platform/forms/HeadlessDisplay.h"
#include "platform/forms/Application.h"
#include <chrono>
#include <thread>

void THeadlessDisplay::RunMessageLoop(TApplication &app) { app.ShowMainForm(); }

void THeadlessDisplay::ProcessMessages(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void THeadlessDisplay::ShowErrorBox(const std::string &caption, const std::string &text) {
    ErrorBoxes.push_back({caption, text});
}

TSize THeadlessDisplay::TextExtent(const TFont &font, const std::string &text) {
    return {int(text.size()) * font.PixelHeight() / 2, font.PixelHeight()};
}
