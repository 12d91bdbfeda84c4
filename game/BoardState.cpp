#include "game/BoardState.h"
#include <chrono>
#include <random>

namespace {

// Reseeded at every new game from the time of day, to the microsecond.
int32_t DrawColour(std::mt19937 &generator) {
    return std::uniform_int_distribution<int32_t>(1, ColourCount)(generator);
}

std::mt19937 GeneratorSeededFromTimeOfDay() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return std::mt19937(static_cast<uint32_t>(micros ^ (micros >> 32)));
}

} // namespace

void NewGame(TGameState &game) {
    game.Turn = 1;
    for (int32_t p = 1; p <= PegCount; ++p)
        game.Guess[p] = 0;
    std::mt19937 generator = GeneratorSeededFromTimeOfDay();
    for (int32_t p = 1; p <= PegCount; ++p)
        game.Secret[p] = DrawColour(generator);
    game.SelectedColour = 1;
}

void ChooseColour(TGameState &game, int32_t colour) { game.SelectedColour = colour; }

void PlacePeg(TGameState &game, int32_t position) { game.Guess[position] = game.SelectedColour; }

// A win leaves six blacks with Turn one past the winning row; no row in play can look
// like that, as a new game starts at row 1 and any other open row follows a miss.
bool GameWon(const TGameState &game) {
    return game.Blacks == PegCount && game.TurnsTaken > 0 && game.Turn == game.TurnsTaken + 1;
}

bool CommitAccepted(const TGameState &game, int32_t row) {
    if (row < 1 || row > RowCount || game.Turn != row || GameWon(game)) return false;
    if (row == 1)
        for (int32_t p = 1; p <= PegCount; ++p)
            if (game.Guess[p] == 0) return false;
    return true;
}

TCommitResult ScoreCommit(TGameState &game, int32_t row) {
    ScoreRow(game);
    TCommitResult result{true, game.Blacks, game.Whites, game.Blacks == PegCount, false};
    if (result.Won) game.TurnsTaken = row;
    game.Turn = row + 1;
    if (row == RowCount) {
        game.Solution = game.Secret;
        result.Lost = !result.Won;
    }
    return result;
}

TCommitResult CommitRow(TGameState &game, int32_t row) {
    if (!CommitAccepted(game, row)) return {};
    return ScoreCommit(game, row);
}

// Used code pegs become 0 and scored guess pegs -1, so used pegs never match each other
// and each peg counts at most once.
void ScoreRow(TGameState &game) {
    game.WorkSecret = game.Secret;
    game.WorkGuess = game.Guess;
    game.Blacks = 0;
    for (int32_t i = 1; i <= PegCount; ++i) {
        if (game.Guess[i] == game.Secret[i]) {
            ++game.Blacks;
            game.WorkSecret[i] = 0;
            game.WorkGuess[i] = -1;
        }
    }
    game.Whites = 0;
    for (int32_t i = 1; i <= PegCount; ++i) {
        for (int32_t j = 1; j <= PegCount; ++j) {
            if (game.WorkGuess[i] == game.WorkSecret[j]) {
                ++game.Whites;
                game.WorkSecret[j] = 0;
                game.WorkGuess[i] = -1;
            }
        }
    }
}
