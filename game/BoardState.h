#pragma once
// The rules and the state of one game of Pegwyn: a hidden code of six pegs in six
// colours, eight rows to find it, and the black and white counts of each committed row.
// Plain numbers only; nothing here knows a window.
#include <array>
#include <cstdint>
#include <functional>
#include <random>

constexpr int32_t PegCount = 6;    // positions 1..6
constexpr int32_t ColourCount = 6; // colours 1..6; 0 is an empty hole
constexpr int32_t RowCount = 8;    // rows 1..8 from the bottom

// Six positions indexed from 1, as the board numbers them; element 0 is unused.
using TPegRow = std::array<int32_t, PegCount + 1>;

struct TGameState {
    int32_t Turn = 0;           // the row open for entry; 9 after row 8, k + 1 after a win on k
    TPegRow Guess{};            // the entry row; 0 is an empty hole
    TPegRow Secret{};           // the hidden code
    int32_t Blacks = 0;         // right colour, right place, of the last scored row
    int32_t Whites = 0;         // further right colours in a wrong place
    int32_t SelectedColour = 0; // the colour the next placed peg takes
    int32_t TurnsTaken = 0;     // the row on which the code was last broken
    TPegRow Solution{};         // the code, copied when row 8 is committed
};

// What an accepted commit reports.
struct TCommitResult {
    int32_t Blacks = 0;
    int32_t Whites = 0;
    bool Won = false;
    bool Lost = false;
};

// What a row scores against a code.
struct TScore {
    int32_t Blacks = 0;
    int32_t Whites = 0;
};

// Counts the blacks, then the whites, of a guess against a code; changes nothing.
TScore ScoreGuess(const TPegRow &guess, const TPegRow &code);

// Where the colours of new codes come from. A new game reseeds it, then draws six colours.
class TCodeGenerator {
  public:
    virtual ~TCodeGenerator() = default;
    virtual void Reseed() = 0;
    // A colour from 1 to ColourCount.
    virtual int32_t DrawColour() = 0;
};

// Draws each colour with equal chance from a pseudo-random sequence that every reseed
// restarts from a seed of the source's choosing: the time of day for the program, so each
// game is new; a fixed number in a test, so a run repeats.
class TSeededCodeGenerator : public TCodeGenerator {
  public:
    using TSeedSource = std::function<uint32_t()>;
    explicit TSeededCodeGenerator(TSeedSource seedSource);
    void Reseed() override;
    int32_t DrawColour() override;

  private:
    TSeedSource seedSource_;
    std::mt19937 engine_;
};

// The seed the program reseeds from: the time of day, to the microsecond.
uint32_t SeedFromTimeOfDay();

// Starts a game: row 1, an empty entry row, a fresh code drawn by the generator after it
// is reseeded, colour 1 selected. The counts and the last results stay.
void NewGame(TGameState &game, TCodeGenerator &generator);
void ChooseColour(TGameState &game, int32_t colour);
void PlacePeg(TGameState &game, int32_t position);

// Whether a commit of `row` counts: it must be the open row, row 1 needs every hole
// filled, and a won game takes no more commits until the next new game.
bool CommitAccepted(const TGameState &game, int32_t row);
// Whether the last commit broke the code, in the game still on the board.
bool GameWon(const TGameState &game);
// Scores an accepted row once its pegs are on the board and moves the game on. A commit
// is these two steps with the board's own between them: a refused one changes nothing,
// and a picture that cannot be drawn leaves the row unscored.
TCommitResult ScoreCommit(TGameState &game, int32_t row);

// Sets Blacks and Whites from Guess and Secret, as ScoreGuess counts them.
void ScoreRow(TGameState &game);
