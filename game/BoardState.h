#pragma once
// The rules and the state of one game of Pegwyn: a hidden code of six pegs in six
// colours, eight rows to find it, and the black and white counts of each committed row.
// Plain numbers only; nothing here knows a window.
#include <array>
#include <cstdint>

constexpr int32_t PegCount = 6;    // positions 1..6
constexpr int32_t ColourCount = 6; // colours 1..6; 0 is an empty hole
constexpr int32_t RowCount = 8;    // rows 1..8 from the bottom

// Six positions indexed from 1, as the board numbers them; element 0 is unused.
using TPegRow = std::array<int32_t, PegCount + 1>;

struct TGameState {
    int32_t Turn = 0;           // the row open for entry; 9 after row 8, k + 1 after a win on k
    TPegRow Guess{};            // the entry row; 0 is an empty hole
    TPegRow Secret{};           // the hidden code
    TPegRow WorkGuess{};        // scoring copy of Guess; -1 marks a peg that has scored
    TPegRow WorkSecret{};       // scoring copy of Secret; 0 marks a code peg already used
    int32_t Blacks = 0;         // right colour, right place, of the last scored row
    int32_t Whites = 0;         // further right colours in a wrong place
    int32_t SelectedColour = 0; // the colour the next placed peg takes
    int32_t TurnsTaken = 0;     // the row on which the code was last broken
    TPegRow Solution{};         // the code, copied when row 8 is committed
};

struct TCommitResult {
    bool Accepted = false;
    int32_t Blacks = 0;
    int32_t Whites = 0;
    bool Won = false;
    bool Lost = false;
};

// Starts a game: row 1, an empty entry row, a fresh code drawn from a generator reseeded
// from the time of day, colour 1 selected. The counts and the last results stay.
void NewGame(TGameState &game);
void ChooseColour(TGameState &game, int32_t colour);
void PlacePeg(TGameState &game, int32_t position);

// Whether a commit of `row` counts: it must be the open row, row 1 needs every hole
// filled, and a won game takes no more commits until the next new game.
bool CommitAccepted(const TGameState &game, int32_t row);
// Whether the last commit broke the code, in the game still on the board.
bool GameWon(const TGameState &game);
// Scores an accepted row once its pegs are on the board and moves the game on.
TCommitResult ScoreCommit(TGameState &game, int32_t row);
// The whole commit for a caller that draws nothing.
TCommitResult CommitRow(TGameState &game, int32_t row);

// Sets Blacks and Whites from Guess and Secret, leaving the scoring copies as used.
void ScoreRow(TGameState &game);
