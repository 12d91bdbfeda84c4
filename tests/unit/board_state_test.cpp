#include "game/BoardState.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TPegRow Row(std::array<int32_t, 6> pegs) {
    TPegRow row{};
    std::copy(pegs.begin(), pegs.end(), row.begin() + 1);
    return row;
}

TGameState GameWithCode(std::array<int32_t, 6> code) {
    TGameState game;
    NewGame(game);
    game.Secret = Row(code);
    return game;
}

struct ScoringCase {
    std::array<int32_t, 6> code, guess;
    int32_t blacks, whites;
};

TEST(Scoring, CountsBlacksThenWhites) {
    const ScoringCase cases[] = {
        {{1, 2, 3, 4, 5, 6}, {1, 1, 2, 2, 3, 3}, 1, 2},
        {{1, 1, 2, 2, 3, 3}, {2, 2, 1, 1, 4, 4}, 0, 4},
        {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 0, 6},
        {{2, 4, 4, 1, 1, 1}, {4, 4, 4, 4, 4, 4}, 2, 0},
        {{1, 1, 1, 2, 2, 2}, {2, 2, 2, 1, 1, 1}, 0, 6},
        {{3, 1, 4, 1, 5, 2}, {3, 1, 4, 1, 5, 2}, 6, 0},
        {{6, 6, 6, 6, 6, 6}, {1, 2, 3, 4, 5, 6}, 1, 0},
        {{1, 2, 1, 2, 1, 2}, {2, 1, 2, 1, 2, 2}, 1, 4},
    };
    for (const ScoringCase &c : cases) {
        TGameState game = GameWithCode(c.code);
        game.Guess = Row(c.guess);
        ScoreRow(game);
        EXPECT_EQ(game.Blacks, c.blacks) << "code " << c.code[0] << c.code[1] << c.code[2]
                                         << c.code[3] << c.code[4] << c.code[5];
        EXPECT_EQ(game.Whites, c.whites);
    }
}

std::array<int32_t, 6> CodeNumber(int n) {
    std::array<int32_t, 6> code{};
    for (int p = 5; p >= 0; --p, n /= 6)
        code[p] = n % 6 + 1;
    return code;
}

// Whites are the colours in common, counted with their repeats, less the blacks.
int32_t WhitesByFormula(const TPegRow &code, const TPegRow &guess, int32_t blacks) {
    int32_t common = 0;
    for (int32_t colour = 1; colour <= ColourCount; ++colour)
        common += std::min(std::count(code.begin() + 1, code.end(), colour),
                           std::count(guess.begin() + 1, guess.end(), colour));
    return common - blacks;
}

// Every guess against codes of every shape of repeated colours.
TEST(Scoring, AgreesWithTheClosedFormulaOverAllGuesses) {
    const std::array<int32_t, 6> codes[] = {
        {1, 2, 3, 4, 5, 6}, {1, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 4}, {1, 1, 2, 2, 3, 3},
        {1, 1, 1, 2, 3, 4}, {1, 1, 1, 2, 2, 3}, {1, 1, 1, 2, 2, 2}, {1, 1, 1, 1, 2, 3},
        {1, 1, 1, 1, 2, 2}, {1, 1, 1, 1, 1, 2}, {6, 6, 6, 6, 6, 6}, {4, 2, 6, 2, 4, 5},
        {5, 3, 5, 1, 3, 5}, {2, 6, 6, 6, 2, 1}};
    for (const auto &code : codes) {
        TGameState game = GameWithCode(code);
        for (int n = 0; n < 6 * 6 * 6 * 6 * 6 * 6; ++n) {
            game.Guess = Row(CodeNumber(n));
            ScoreRow(game);
            int32_t blacks = 0;
            for (int p = 1; p <= PegCount; ++p)
                blacks += game.Guess[p] == game.Secret[p];
            ASSERT_EQ(game.Blacks, blacks) << "guess number " << n;
            ASSERT_EQ(game.Whites, WhitesByFormula(game.Secret, game.Guess, blacks))
                << "guess number " << n;
            ASSERT_LE(game.Blacks + game.Whites, PegCount);
        }
    }
}

TEST(NewGame, ResetsTheRowAndKeepsTheLastResults) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    game.Guess = Row({1, 2, 3, 4, 5, 5});
    game.SelectedColour = 4;
    ASSERT_TRUE(CommitRow(game, 1).Accepted);
    game.TurnsTaken = 5;
    game.Solution = Row({2, 2, 2, 2, 2, 2});
    NewGame(game);
    EXPECT_EQ(game.Turn, 1);
    EXPECT_EQ(game.Guess, TPegRow{});
    EXPECT_EQ(game.SelectedColour, 1);
    EXPECT_EQ(game.Blacks, 5);
    EXPECT_EQ(game.Whites, 0);
    EXPECT_EQ(game.TurnsTaken, 5);
    EXPECT_EQ(game.Solution, Row({2, 2, 2, 2, 2, 2}));
    for (int p = 1; p <= PegCount; ++p) {
        EXPECT_GE(game.Secret[p], 1);
        EXPECT_LE(game.Secret[p], ColourCount);
    }
}

TEST(NewGame, DrawsEveryColourAtEveryPosition) {
    int seen[PegCount + 1][ColourCount + 1] = {};
    TGameState game;
    for (int i = 0; i < 600; ++i) {
        NewGame(game);
        for (int p = 1; p <= PegCount; ++p)
            ++seen[p][game.Secret[p]];
    }
    for (int p = 1; p <= PegCount; ++p)
        for (int c = 1; c <= ColourCount; ++c)
            EXPECT_GT(seen[p][c], 0) << p << "," << c;
}

TEST(Commit, RowOneNeedsEveryHoleFilled) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    game.Guess = Row({1, 1, 1, 0, 1, 1});
    EXPECT_FALSE(CommitRow(game, 1).Accepted);
    EXPECT_EQ(game.Turn, 1);
    ChooseColour(game, 4);
    PlacePeg(game, 4);
    const TCommitResult result = CommitRow(game, 1);
    EXPECT_TRUE(result.Accepted);
    EXPECT_EQ(result.Blacks, 2);
    EXPECT_EQ(game.Turn, 2);
}

TEST(Commit, OnlyTheOpenRowIsAccepted) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    game.Guess = Row({6, 6, 6, 6, 6, 6});
    ASSERT_TRUE(CommitRow(game, 1).Accepted);
    const TGameState before = game;
    for (int32_t row : {1, 3, 8, 0, 9})
        EXPECT_FALSE(CommitRow(game, row).Accepted) << row;
    EXPECT_EQ(game.Turn, before.Turn);
    EXPECT_EQ(game.Blacks, before.Blacks);
}

TEST(Commit, AnUnchangedRowCarriesOverAndScoresTheSame) {
    TGameState game = GameWithCode({1, 2, 3, 4, 5, 6});
    game.Guess = Row({1, 1, 2, 2, 3, 3});
    const TCommitResult first = CommitRow(game, 1);
    const TCommitResult second = CommitRow(game, 2);
    EXPECT_TRUE(second.Accepted);
    EXPECT_EQ(second.Blacks, first.Blacks);
    EXPECT_EQ(second.Whites, first.Whites);
    EXPECT_EQ(game.Guess, Row({1, 1, 2, 2, 3, 3}));
}

TEST(Commit, AWinEndsTheGameUntilANewOne) {
    TGameState game = GameWithCode({4, 4, 2, 6, 1, 3});
    game.Guess = Row({4, 4, 2, 6, 1, 3});
    const TCommitResult win = CommitRow(game, 1);
    EXPECT_TRUE(win.Won);
    EXPECT_FALSE(win.Lost);
    EXPECT_EQ(game.TurnsTaken, 1);
    EXPECT_EQ(game.Turn, 2);
    EXPECT_FALSE(CommitRow(game, 2).Accepted) << "the open-looking row 2 takes no commit";
    EXPECT_EQ(game.Turn, 2);
    NewGame(game);
    game.Guess = Row({1, 1, 1, 1, 1, 1});
    EXPECT_TRUE(CommitRow(game, 1).Accepted);
}

TGameState PlayedToRowEight(std::array<int32_t, 6> code) {
    TGameState game = GameWithCode(code);
    game.Guess = Row({1, 1, 1, 1, 1, 1});
    if (code[0] == 1) game.Guess[1] = 2;
    for (int32_t row = 1; row < RowCount; ++row)
        EXPECT_TRUE(CommitRow(game, row).Accepted);
    return game;
}

TEST(Commit, AWinOnRowEightIsAWin) {
    TGameState game = PlayedToRowEight({2, 3, 4, 5, 6, 1});
    game.Guess = Row({2, 3, 4, 5, 6, 1});
    const TCommitResult result = CommitRow(game, 8);
    EXPECT_TRUE(result.Won);
    EXPECT_FALSE(result.Lost);
    EXPECT_EQ(game.TurnsTaken, 8);
    EXPECT_EQ(game.Turn, 9);
    EXPECT_EQ(game.Solution, game.Secret);
}

TEST(Commit, AMissOnRowEightLosesAndKeepsTheLastWin) {
    TGameState game = PlayedToRowEight({2, 3, 4, 5, 6, 1});
    game.TurnsTaken = 3;
    const TCommitResult result = CommitRow(game, 8);
    EXPECT_TRUE(result.Lost);
    EXPECT_EQ(game.Turn, 9);
    EXPECT_EQ(game.Solution, game.Secret);
    EXPECT_EQ(game.TurnsTaken, 3);
    EXPECT_FALSE(CommitRow(game, 9).Accepted);
}

} // namespace
