#pragma once
// The game program started headless in a scratch folder that holds the test's own peg
// pictures: each a 20 x 20 square of one colour, easy to find in the board picture.
#include "game/About.h"
#include "game/Board.h"
#include "game/Help.h"
#include "game/Results.h"
#include "platform/forms/Application.h"
#include "tests/unit/ChosenCode.h"
#include "tests/unit/TestSupport.h"
#include <gtest/gtest.h>

// The colour of the test's picture of peg colour 1..6, and of the empty hole (7).
inline TColor TestPegColour(int32_t colour) {
    return RGB(uint8_t(30 * colour), uint8_t(200 - 20 * colour), uint8_t(10 + colour));
}

inline void WriteTestPegPictures(const std::filesystem::path &folder) {
    for (int32_t colour = 1; colour <= 7; ++colour)
        WriteBmpFile(folder / ("col" + std::to_string(colour) + ".bmp"),
                     TBitmap(20, 20, TestPegColour(colour)));
}

// Help files small enough not to matter to the board's tests; the help reader's tests write
// their own.
inline void WriteTestHelpFiles(const std::filesystem::path &folder) {
    WriteBmpFile(folder / "pgwtite.bmp", TBitmap(8, 8, clWhite));
    WriteText(folder / "pgwntxt1.txt", "help");
    WriteBmpFile(folder / "pgwhlp1.bmp", TBitmap(8, 8, clWhite));
    WriteText(folder / "pgwntxt2.txt", "help");
}

class GameTest : public ::testing::Test {
  protected:
    GameTest() {
        WriteTestPegPictures(scratch.Path() / "Pegwyn");
        WriteTestHelpFiles(scratch.Path() / "Pegwyn");
    }
    ~GameTest() override { ResetApplication(); }

    // Starts the program the way its entry does, without a message loop; every new game
    // draws `code`.
    void StartGame(std::array<int32_t, 6> code = {1, 2, 3, 4, 5, 6}) {
        ResetApplication();
        codes.Choose(code);
        CreatePegwynWindows(codes);
        Application.ShowMainForm();
    }

    // Chooses each colour on the palette and places it, as the player clicks.
    void EnterRow(std::array<int32_t, 6> pegs) {
        TSpeedButton *palette[] = {&Form1->SpeedButton1, &Form1->SpeedButton3,
                                   &Form1->SpeedButton5, &Form1->SpeedButton6,
                                   &Form1->SpeedButton9, &Form1->SpeedButton7};
        for (int p = 1; p <= PegCount; ++p) {
            palette[pegs[p - 1] - 1]->Click();
            Form1->EntryPeg(p).Click();
        }
    }

    TControl &CommitControl(int32_t row) { return Form1->CommitControl(row); }

    void RemovePicture(int32_t colour) {
        std::filesystem::remove(scratch.Path() / "Pegwyn" /
                                ("col" + std::to_string(colour) + ".bmp"));
    }

    TScratchFolder scratch;
    TChosenCode codes{{1, 2, 3, 4, 5, 6}};
};
