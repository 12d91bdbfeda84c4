#include "game/BoardState.h"
#include <chrono>
#include <utility>

TSeededCodeGenerator::TSeededCodeGenerator(TSeedSource seedSource)
    : seedSource_(std::move(seedSource)) {}

void TSeededCodeGenerator::Reseed() { engine_.seed(seedSource_()); }

int32_t TSeededCodeGenerator::DrawColour() {
    return std::uniform_int_distribution<int32_t>(1, ColourCount)(engine_);
}

// Folds the high half of the microsecond count in, so seeds differ in all 32 bits.
uint32_t SeedFromTimeOfDay() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return static_cast<uint32_t>(micros ^ (micros >> 32));
}

// Reseeded at every new game, not once per run, as the game has always done.
void NewGame(TGameState &game, TCodeGenerator &generator) {
    game.Turn = 1;
    for (int32_t p = 1; p <= PegCount; ++p)
        game.Guess[p] = 0;
    generator.Reseed();
    for (int32_t p = 1; p <= PegCount; ++p)
        game.Secret[p] = generator.DrawColour();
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
    TCommitResult result{game.Blacks, game.Whites, game.Blacks == PegCount, false};
    if (result.Won) game.TurnsTaken = row;
    game.Turn = row + 1;
    if (row == RowCount) {
        game.Solution = game.Secret;
        result.Lost = !result.Won;
    }
    return result;
}

// Counts on copies of both rows: used code pegs become 0 and scored guess pegs -1, so used
// pegs never match each other and each peg counts at most once.
TScore ScoreGuess(const TPegRow &guess, const TPegRow &code) {
    TPegRow workGuess = guess, workCode = code;
    TScore score;
    for (int32_t i = 1; i <= PegCount; ++i) {
        if (guess[i] == code[i]) {
            ++score.Blacks;
            workCode[i] = 0;
            workGuess[i] = -1;
        }
    }
    for (int32_t i = 1; i <= PegCount; ++i) {
        for (int32_t j = 1; j <= PegCount; ++j) {
            if (workGuess[i] == workCode[j]) {
                ++score.Whites;
                workCode[j] = 0;
                workGuess[i] = -1;
            }
        }
    }
    return score;
}

void ScoreRow(TGameState &game) {
    const TScore score = ScoreGuess(game.Guess, game.Secret);
    game.Blacks = score.Blacks;
    game.Whites = score.Whites;
}
