/*
 * Checks the rules of a peg game without a window: how a guess scores against a hidden code, what
 * a new game resets, and which commits are taken. The tests build rows from plain digit lists,
 * start a game from a chosen code or a seeded draw, then write the guess straight into the game
 * state and commit it. That one state object is changed in place, so the result of a commit
 * depends on the Turn, Guess and Secret that earlier calls left in it. The scorer is also run
 * against a separately computed formula.
 */
#include "game/BoardState.h"
#include "tests/unit/ChosenCode.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Pegs go to indexes 1 to 6 and index 0 stays zero, so the tests number positions from 1. A 0
// among the pegs stands for an empty hole.
TPegRow Row(std::array<int32_t, 6> pegs) {
    TPegRow row{};
    std::copy(pegs.begin(), pegs.end(), row.begin() + 1);
    return row;
}

// NewGame leaves the code in game.Secret, so the local code source can end with this function
// while the game is played on.
TGameState GameWithCode(std::array<int32_t, 6> code) {
    TGameState game;
    TChosenCode codes(code);
    NewGame(game, codes);
    return game;
}

// A commit as a caller without a window makes it: refused, or scored at once.
std::optional<TCommitResult> Commit(TGameState &game, int32_t row) {
    // The check comes before the scoring because ScoreCommit moves the game on. A refused row does
    // not reach it, and the caller sees an empty optional.
    if (!CommitAccepted(game, row)) return std::nullopt;
    return ScoreCommit(game, row);
}

struct ScoringCase {
    std::array<int32_t, 6> code, guess;
    int32_t blacks, whites;
};

TEST(Scoring, CountsBlacksThenWhites) {
    // In the first case position 1 is black; of the pegs left over, 2 3 4 5 6 in the code and 1 2
    // 2 3 3 in the guess, one 2 and one 3 pair up, which makes 2 whites. In the fourth case both
    // 4s of the code are used up as blacks, so the guess's other four 4s earn nothing.
    const ScoringCase cases[] = {
        {{1, 2, 3, 4, 5, 6}, {1, 1, 2, 2, 3, 3}, 1, 2},
        {{1, 1, 2, 2, 3, 3}, {2, 2, 1, 1, 4, 4}, 0, 4},
        {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 0, 6},
        {{2, 4, 4, 1, 1, 1}, {4, 4, 4, 4, 4, 4}, 2, 0},
        {{1, 1, 1, 2, 2, 2}, {2, 2, 2, 1, 1, 1}, 0, 6},
        {{3, 1, 4, 1, 5, 2}, {3, 1, 4, 1, 5, 2}, 6, 0},
        {{6, 6, 6, 6, 6, 6}, {1, 2, 3, 4, 5, 6}, 1, 0},
        {{1, 2, 1, 2, 1, 2}, {2, 1, 2, 1, 2, 2}, 1, 4},
        // One code peg pairs with one guess peg, and one guess peg with one code peg.
        {{1, 5, 5, 5, 5, 5}, {2, 1, 1, 1, 1, 1}, 0, 1},
        {{1, 1, 1, 5, 5, 5}, {2, 2, 2, 2, 1, 2}, 0, 1},
    };
    for (const ScoringCase &c : cases) {
        const TScore score = ScoreGuess(Row(c.guess), Row(c.code));
        EXPECT_EQ(score.Blacks, c.blacks) << "code " << testing::PrintToString(c.code) << ", guess "
                                          << testing::PrintToString(c.guess);
        EXPECT_EQ(score.Whites, c.whites) << "code " << testing::PrintToString(c.code) << ", guess "
                                          << testing::PrintToString(c.guess);
    }
}

// Scoring works on copies: here the code's 1 and 6 score black, so neither pairs with the
// guess's second 1 or its other 6s, and the guess's 2 takes the code's 2; both rows stay.
TEST(Scoring, ScoreRowCountsEachPegOnceAndLeavesBothRows) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    game.Guess = Row({1, 1, 2, 6, 6, 6});
    ScoreRow(game);
    EXPECT_EQ(game.Blacks, 2);
    EXPECT_EQ(game.Whites, 1);
    EXPECT_EQ(game.Guess, Row({1, 1, 2, 6, 6, 6})) << "the guess itself stays";
    EXPECT_EQ(game.Secret, Row({1, 2, 3, 4, 5, 6})) << "the code itself stays";
}

// Reads n as a six-digit number in base 6 and adds 1 to each digit, the last position taking the
// lowest digit. Number 0 gives 1 1 1 1 1 1, number 7 gives 1 1 1 1 2 2, and 46655 gives 6 6 6 6 6
// 6.
std::array<int32_t, 6> CodeNumber(int n) {
    std::array<int32_t, 6> code{};
    for (int p = 5; p >= 0; --p, n /= 6)
        code[p] = n % 6 + 1;
    return code;
}

// Whites are the colours in common, counted with their repeats, less the blacks.
int32_t WhitesByFormula(const TPegRow &code, const TPegRow &guess, int32_t blacks) {
    // For code 1 1 2 2 3 3 and guess 2 2 1 1 4 4 the colours share two 1s and two 2s, so common is
    // 4, and with no blacks there are 4 whites.
    int32_t common = 0;
    for (int32_t colour = 1; colour <= ColourCount; ++colour)
        common +=
            static_cast<int32_t>(std::min(std::count(code.begin() + 1, code.end(), colour),
                                          std::count(guess.begin() + 1, guess.end(), colour)));
    return common - blacks;
}

// Every guess against codes of every shape of repeated colours.
TEST(Scoring, AgreesWithTheClosedFormulaOverAllGuesses) {
    // The first eleven cover the ways six pegs can split into groups of one colour, from six
    // different colours to a single one. The last three repeat such shapes with the equal pegs
    // scattered, so a scorer that relies on sorted codes would show.
    const std::array<int32_t, 6> codes[] = {
        {1, 2, 3, 4, 5, 6}, {1, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 4}, {1, 1, 2, 2, 3, 3},
        {1, 1, 1, 2, 3, 4}, {1, 1, 1, 2, 2, 3}, {1, 1, 1, 2, 2, 2}, {1, 1, 1, 1, 2, 3},
        {1, 1, 1, 1, 2, 2}, {1, 1, 1, 1, 1, 2}, {6, 6, 6, 6, 6, 6}, {4, 2, 6, 2, 4, 5},
        {5, 3, 5, 1, 3, 5}, {2, 6, 6, 6, 2, 1}};
    for (const auto &code : codes) {
        // Six positions of six colours make 46656 guesses, and CodeNumber turns each number into a
        // different one.
        for (int n = 0; n < 6 * 6 * 6 * 6 * 6 * 6; ++n) {
            const TPegRow guess = Row(CodeNumber(n)), secret = Row(code);
            const TScore score = ScoreGuess(guess, secret);
            int32_t blacks = 0;
            for (int p = 1; p <= PegCount; ++p)
                blacks += guess[p] == secret[p];
            // ASSERT ends the test at the first mismatch, where EXPECT could print a failure for
            // thousands of guesses.
            ASSERT_EQ(score.Blacks, blacks) << "guess number " << n;
            ASSERT_EQ(score.Whites, WhitesByFormula(secret, guess, blacks)) << "guess number " << n;
            ASSERT_LE(score.Blacks + score.Whites, PegCount);
        }
    }
}

TEST(NewGame, ResetsTheRowAndKeepsTheLastResults) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    // Five pegs match and the leftover 5 does not pair with the code's 6, so the commit leaves 5
    // blacks and 0 whites, the values expected to outlast NewGame.
    game.Guess = Row({1, 2, 3, 4, 5, 5});
    game.SelectedColour = 4;
    ASSERT_TRUE(Commit(game, 1).has_value());
    // Set by hand, because a commit that neither wins nor ends the game is no source of
    // recognisable values for these two fields.
    game.TurnsTaken = 5;
    game.Solution = Row({2, 2, 2, 2, 2, 2});
    TChosenCode next({6, 5, 4, 3, 2, 1});
    NewGame(game, next);
    EXPECT_EQ(game.Turn, 1);
    EXPECT_EQ(game.Guess, TPegRow{});
    EXPECT_EQ(game.SelectedColour, 1);
    EXPECT_EQ(game.Secret, Row({6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(game.Blacks, 5);
    EXPECT_EQ(game.Whites, 0);
    EXPECT_EQ(game.TurnsTaken, 5);
    EXPECT_EQ(game.Solution, Row({2, 2, 2, 2, 2, 2}));
}

// Seeds that count up stand in for a clock that moves between games.
TEST(NewGame, DrawsEveryColourAtEveryPosition) {
    uint32_t seed = 0;
    TSeededCodeGenerator codes([&seed] { return seed++; });
    // Both indexes count from 1, hence the extra row and column. The range checks in the loop
    // stand before the increment, so a colour out of range ends the test instead of writing
    // outside the array.
    int seen[PegCount + 1][ColourCount + 1] = {};
    TGameState game;
    // With six colours, 600 games give about 100 draws of a colour at a position, so a count of
    // zero points to a colour that cannot be drawn there.
    for (int i = 0; i < 600; ++i) {
        NewGame(game, codes);
        for (int p = 1; p <= PegCount; ++p) {
            ASSERT_GE(game.Secret[p], 1);
            ASSERT_LE(game.Secret[p], ColourCount);
            ++seen[p][game.Secret[p]];
        }
    }
    for (int p = 1; p <= PegCount; ++p)
        for (int c = 1; c <= ColourCount; ++c)
            EXPECT_GT(seen[p][c], 0) << "position " << p << ", colour " << c;
}

// The generator restarts from its seed at every new game: two games begun at the same
// moment hide the same code, and a later moment another.
TEST(NewGame, ReseedsAtEveryGame) {
    uint32_t moment = 1000;
    TSeededCodeGenerator codes([&moment] { return moment; });
    TGameState game;
    NewGame(game, codes);
    const TPegRow first = game.Secret;
    NewGame(game, codes);
    EXPECT_EQ(game.Secret, first) << "the same seed draws the same code";
    bool anotherCode = false;
    // The generator reads moment through its reference, so the loop variable is the seed itself.
    // Nine seeds are tried because a single other seed could happen to draw the same code.
    for (moment = 1001; moment < 1010 && !anotherCode; ++moment) {
        NewGame(game, codes);
        anotherCode = game.Secret != first;
    }
    EXPECT_TRUE(anotherCode) << "other seeds draw other codes";
}

TEST(Commit, RowOneNeedsEveryHoleFilled) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    // The hole is at position 4. Choosing colour 4 and placing it there makes 1 1 1 4 1 1, with
    // blacks at positions 1 and 4.
    game.Guess = Row({1, 1, 1, 0, 1, 1});
    EXPECT_FALSE(Commit(game, 1).has_value());
    EXPECT_EQ(game.Turn, 1);
    ChooseColour(game, 4);
    PlacePeg(game, 4);
    const std::optional<TCommitResult> result = Commit(game, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Blacks, 2);
    EXPECT_EQ(game.Turn, 2);
}

TEST(Commit, OnlyTheOpenRowIsAccepted) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    game.Guess = Row({6, 6, 6, 6, 6, 6});
    ASSERT_TRUE(Commit(game, 1).has_value());
    const TGameState before = game;
    // Row 2 is open after the first commit. The list holds the row already played, two later rows,
    // and the numbers just off either end of the board.
    for (int32_t row : {1, 3, 8, 0, 9})
        EXPECT_FALSE(Commit(game, row).has_value()) << row;
    EXPECT_EQ(game.Turn, before.Turn);
    EXPECT_EQ(game.Blacks, before.Blacks);
}

TEST(Commit, AnUnchangedRowCarriesOverAndScoresTheSame) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    // A commit leaves Guess standing, so the second row is full without a peg being placed and
    // scores 1 black and 2 whites again.
    game.Guess = Row({1, 1, 2, 2, 3, 3});
    const std::optional<TCommitResult> first = Commit(game, 1);
    const std::optional<TCommitResult> second = Commit(game, 2);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->Blacks, first->Blacks);
    EXPECT_EQ(second->Whites, first->Whites);
    EXPECT_EQ(game.Guess, Row({1, 1, 2, 2, 3, 3}));
}

TEST(Commit, AWinEndsTheGameUntilANewOne) {
    TGameState game = GameWithCode({4, 4, 2, 6, 1, 3});
    game.Guess = Row({4, 4, 2, 6, 1, 3});
    const std::optional<TCommitResult> win = Commit(game, 1);
    ASSERT_TRUE(win.has_value());
    EXPECT_TRUE(win->Won);
    EXPECT_FALSE(win->Lost);
    EXPECT_EQ(game.TurnsTaken, 1);
    EXPECT_EQ(game.Turn, 2);
    // Turn is already 2, so comparing the row with Turn would let this commit through; the win
    // itself has to be what refuses it.
    EXPECT_FALSE(Commit(game, 2).has_value()) << "the open-looking row 2 takes no commit";
    EXPECT_EQ(game.Turn, 2);
    TChosenCode sameCode({4, 4, 2, 6, 1, 3});
    NewGame(game, sameCode);
    // Filled in after NewGame, which clears the guess.
    game.Guess = Row({1, 1, 1, 1, 1, 1});
    EXPECT_TRUE(Commit(game, 1).has_value());
}

// Plays seven misses and hands back a game whose last row is open and still holds the missing
// guess.
TGameState PlayedToRowEight(std::array<int32_t, 6> code) {
    TGameState game = GameWithCode(code);
    game.Guess = Row({1, 1, 1, 1, 1, 1});
    // Keeps the first peg different from the code's first peg, so no row can win early. For a code
    // of six 1s the guess becomes 2 1 1 1 1 1.
    if (code[0] == 1) game.Guess[1] = 2;
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    for (int32_t row = 1; row < RowCount; ++row)
        EXPECT_TRUE(Commit(game, row).has_value());
    return game;
}

TEST(Commit, AWinOnRowEightIsAWin) {
    TGameState game = PlayedToRowEight({2, 3, 4, 5, 6, 1});
    // The last row can both win and use up the board; the win takes precedence, and Turn still
    // moves on to 9.
    game.Guess = Row({2, 3, 4, 5, 6, 1});
    const std::optional<TCommitResult> result = Commit(game, 8);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->Won);
    EXPECT_FALSE(result->Lost);
    EXPECT_EQ(game.TurnsTaken, 8);
    EXPECT_EQ(game.Turn, 9);
    EXPECT_EQ(game.Solution, game.Secret);
}

TEST(Commit, AMissOnRowEightLosesAndKeepsTheLastWin) {
    TGameState game = PlayedToRowEight({2, 3, 4, 5, 6, 1});
    // A value from a supposed earlier win, which a loss must leave alone. The guess carried over
    // from row 7 is the miss committed next.
    game.TurnsTaken = 3;
    const std::optional<TCommitResult> result = Commit(game, 8);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->Lost);
    EXPECT_EQ(game.Turn, 9);
    EXPECT_EQ(game.Solution, game.Secret);
    EXPECT_EQ(game.TurnsTaken, 3);
    EXPECT_FALSE(Commit(game, 9).has_value());
}

} // namespace
