// Work on the screen display when little or nothing changes, printed as rows of benchrun's
// table (benchrun prints the head):
// - an event turn with nothing changed, with Pegwyn's windows created and its board shown,
//   against a bare Fl::wait(0). The turn is Application.ProcessMessages(0), which brings
//   the forms over before and after it waits, as a handler's long work calls it.
// - the caret moved in a memo of 32 K characters, against the same in a memo of 1 K: a memo
//   should work in proportion to what changed, which is the same in both. The caret moves as
//   a key moves it, in a handler, so that the display brings each move over as it brings a
//   user's; a move made outside any handler would leave the turn with nothing to show.
// Both are timed in this one process, in interleaved pairs like the rest of the table.
#include "Harness.h"
#include "game/Board.h"
#include "platform/display/ScreenDisplay.h"
#include "platform/forms/Application.h"
#include "platform/forms/Memo.h"
#include <FL/Fl.H>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work> double SecondsPerTurn(int turns, Work work) {
    const auto start = Clock::now();
    for (int i = 0; i < turns; ++i)
        work(i);
    return std::chrono::duration<double>(Clock::now() - start).count() / turns;
}

bench::Figures Pairs(int rounds, const std::function<double()> &ours,
                     const std::function<double()> &reference) {
    return bench::RunPairs({.ours =
                                [&](int) {
                                    return bench::Cost{ours(), 0};
                                },
                            .reference =
                                [&](int) {
                                    return bench::Cost{reference(), 0};
                                }},
                           rounds);
}

void EventTurnRow(int rounds) {
    constexpr int kTurns = 2000;
    const bench::Figures figures = Pairs(
        rounds, [] { return SecondsPerTurn(kTurns, [](int) { Application.ProcessMessages(0); }); },
        [] { return SecondsPerTurn(kTurns, [](int) { Fl::wait(0); }); });
    bench::PrintRow({"Pegwyn: an event turn with nothing changed (`ProcessMessages(0)`)",
                     bench::Seconds(bench::Median(figures.ours)),
                     "bare `Fl::wait(0)`, " + bench::Seconds(bench::Median(figures.reference)),
                     figures, 2.0});
}

// A window with one memo of about `characters` characters of prose.
TMemo *ShowMemo(int characters) {
    TForm *form = nullptr;
    Application.CreateForm(form);
    form->ClientWidth = 400;
    form->ClientHeight = 300;
    auto *memo = new TMemo(form);
    memo->SetBounds(0, 0, 400, 300);
    for (int length = 0; length < characters;) {
        memo->Lines.push_back("A line of the help text, long enough to be wrapped once or twice "
                              "in a memo of this width, as the help pages are.");
        length += int(memo->Lines.back().size()) + 2;
    }
    Application.Dispatch([form] { form->Show(); });
    Application.ProcessMessages(0);
    return memo;
}

void MemoRow(int rounds) {
    constexpr int kMoves = 50;
    TMemo *large = ShowMemo(32000), *small = ShowMemo(1000);
    const auto moves = [](TMemo *memo) {
        return SecondsPerTurn(kMoves, [memo](int i) {
            memo->PressKey(i % 2 ? TMemoKey::Left : TMemoKey::Right, false);
            Application.ProcessMessages(0);
        });
    };
    const bench::Figures figures = Pairs(
        rounds, [&] { return moves(large); }, [&] { return moves(small); });
    bench::PrintRow(
        {"Memo: the caret moved in 32 K characters", bench::Seconds(bench::Median(figures.ours)),
         "the same in 1 K characters, " + bench::Seconds(bench::Median(figures.reference)), figures,
         2.0});
}

} // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 11;
    auto screen = MakeScreenDisplay();
    Application.SetDisplay(screen.get());
    Application.Initialize();
    TSeededCodeGenerator codes(SeedFromTimeOfDay);
    CreatePegwynWindows(codes);
    Application.ShowMainForm();
    Application.ProcessMessages(0.2);
    EventTurnRow(rounds);
    MemoRow(rounds);
    return 0;
}
