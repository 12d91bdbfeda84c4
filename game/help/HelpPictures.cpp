#include "game/help/HelpPictures.h"
#include "game/Artwork.h"
#include "game/BoardState.h"
#include "game/help/PixelFont.h"

namespace {

constexpr int TitleWidth = 593, TitleHeight = 105;
constexpr int TitleCell = 12; // each pixel of a title letter is one peg

constexpr int RowWidth = 397, RowHeight = 69;
constexpr int BandTop = 10, BandHeight = 37;

void DrawPegRow(TBitmap &picture, int firstLeft, int top, const TPegRow &pegs) {
    for (int position = 1; position <= PegCount; ++position)
        picture.Canvas().Draw(PegLeft(firstLeft, position), top, PegPicture(pegs[position]));
}

// A count box as the board has it: 21 x 21 with the count in the middle.
void DrawCountBox(TBitmap &picture, int left, int top, int32_t count, TColor ground, TColor ink) {
    picture.Canvas().Brush.Color = ink;
    picture.Canvas().FillRect({left, top, left + 21, top + 21});
    picture.Canvas().Brush.Color = ground;
    picture.Canvas().FillRect({left + 1, top + 1, left + 20, top + 20});
    DrawPixelText(picture, left + 8, top + 7, std::to_string(count), ink);
}

// The band a row is played in: silver with a raised one-pixel edge.
void DrawBand(TBitmap &picture, int left, int width) {
    picture.Canvas().Brush.Color = clWhite;
    picture.Canvas().FillRect({left, BandTop, left + width, BandTop + BandHeight});
    picture.Canvas().Brush.Color = clGray;
    picture.Canvas().FillRect({left + 1, BandTop + 1, left + width, BandTop + BandHeight});
    picture.Canvas().Brush.Color = clSilver;
    picture.Canvas().FillRect({left + 1, BandTop + 1, left + width - 1, BandTop + BandHeight - 1});
}

} // namespace

TBitmap HelpTitlePicture() {
    TBitmap picture(TitleWidth, TitleHeight, clWhite);
    const std::string name = "PEGWYN";
    const int left = (TitleWidth - (int(name.size()) * GlyphAdvance - 1) * TitleCell) / 2;
    const int top = (TitleHeight - GlyphHeight * TitleCell) / 2;
    for (size_t letter = 0; letter < name.size(); ++letter) {
        const TColor colour = PegColour(int32_t(letter % ColourCount) + 1);
        ForEachTextPixel(name.substr(letter, 1), [&](int column, int row) {
            const int x = left + (int(letter) * GlyphAdvance + column) * TitleCell;
            DrawPegAt(picture, x + TitleCell / 2.0, top + row * TitleCell + TitleCell / 2.0, 5.2,
                      colour);
        });
    }
    return picture;
}

// The counts are scored by the game's own rules, so the picture cannot tell a wrong story.
TBitmap ScoredRowPicture() {
    const TPegRow code{0, 1, 2, 3, 4, 5, 6};
    const TPegRow guess{0, 1, 3, 2, 4, 6, 6};
    const TScore score = ScoreGuess(guess, code);

    TBitmap picture(RowWidth, RowHeight, clWhite);
    DrawPixelText(picture, 4, 1, "COUNTS", clBlack);
    DrawPixelText(picture, 70, 1, "YOUR GUESS", clBlack);
    DrawPixelText(picture, 236, 1, "THE HIDDEN CODE", clBlack);
    DrawBand(picture, 0, 220);
    DrawCountBox(picture, 4, BandTop + 8, score.Blacks, clBlack, clWhite);
    DrawCountBox(picture, 32, BandTop + 8, score.Whites, clWhite, clBlack);
    DrawPegRow(picture, 70, BandTop + 8, guess);
    DrawBand(picture, 230, 154);
    DrawPegRow(picture, 236, BandTop + 8, code);
    DrawPixelText(picture, 4, 51,
                  std::to_string(score.Blacks) + " BLACKS: RIGHT COLOUR, RIGHT PLACE", clBlack);
    DrawPixelText(picture, 4, 61,
                  std::to_string(score.Whites) + " WHITES: RIGHT COLOUR, WRONG PLACE", clBlack);
    return picture;
}
