// The application's error box lies wholly inside the screen's work area, however long its
// text: a line too wide breaks, between words where it can, and the box stands centred.
#include "platform/display/fltk/ErrorBox.h"
#include "platform/display/fltk/Fonts.h"
#include <gtest/gtest.h>

namespace {

struct BoxCase {
    const char *what;
    std::string text;
    TScreenArea area;
};

std::string Joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += line;
    return text;
}

TEST(ErrorBoxLayout, TheBoxLiesInsideTheWorkAreaWithEveryCharacterShown) {
    const std::string path = "d:\\" + std::string(250, 'x') + "\\Kestrova.exe";
    const BoxCase cases[] = {
        {"a short text", "Cannot open file x.", {0, 0, 1024, 768}},
        {"a long path on a small screen", "Cannot create file " + path + ".", {0, 0, 1024, 768}},
        {"a work area that leaves out a panel",
         "Cannot create file " + path + ".",
         {60, 30, 640, 450}},
        {"words and a path", std::string(40, 'w') + " " + std::string(300, 'p'), {0, 0, 800, 600}},
    };
    const TFont font = MakeFont("MS Sans Serif", 12, clBlack);
    for (const BoxCase &test : cases) {
        SCOPED_TRACE(test.what);
        const TErrorBoxLayout layout = LayOutErrorBox(test.text, test.area);
        const TScreenArea &box = layout.Box, &area = test.area;
        EXPECT_GE(box.Left, area.Left);
        EXPECT_GE(box.Top, area.Top);
        EXPECT_LE(box.Left + box.Width, area.Left + area.Width);
        EXPECT_LE(box.Top + box.Height, area.Top + area.Height);
        EXPECT_NEAR(box.Left - area.Left, area.Left + area.Width - box.Left - box.Width, 1)
            << "centred across";
        std::string text = test.text, shown = Joined(layout.Lines);
        std::erase(text, ' ');
        std::erase(shown, ' ');
        EXPECT_EQ(shown, text);
        for (const std::string &line : layout.Lines)
            EXPECT_LE(MeasureText(font, line).Width, area.Width * 3 / 4) << line;
    }
}

TEST(ErrorBoxLayout, AShortTextKeepsOneLineAndATooLongOneStartsAtTheTop) {
    EXPECT_EQ(LayOutErrorBox("Cannot open file x.", {0, 0, 1024, 768}).Lines,
              std::vector<std::string>{"Cannot open file x."});
    const TErrorBoxLayout tall = LayOutErrorBox(std::string(4000, 'x'), {0, 20, 400, 300});
    EXPECT_EQ(tall.Box.Top, 20) << "the caption and the text's start stay in sight";
    EXPECT_GT(tall.Box.Height, 300);
}

} // namespace
