// Replays on the rules alone: verifying whole games (moves a second on one core; target
// at least 2 M), recording one move as the game does on the frame thread (the shown board
// checked against the rules', then the rules' move; target at most 1 us), and the size of
// a 1,000-move replay file (target at most 4 KB). Baseline: the fit test of the three
// offered pieces after every move, the least a rules check must do.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pieces/game_record.h"
#include "rules/random_stream.h"
#include "rules/replay.h"

namespace {
using namespace tamrix;

std::shared_ptr<const PieceSet> pieces() {
  static const auto set = [] {
    std::string error;
    auto s = std::make_shared<const PieceSet>(
        PieceSet::fromFolder(std::string(TAMRIX_SOURCE_ASSETS) + "/Tetrimos", error));
    if (!error.empty()) std::abort();
    return s;
  }();
  return set;
}

// A whole game: each move the first fitting one that clears most, so games last like a bot's.
Replay playedGame(std::uint64_t seed) {
  RulesGame g(pieces(), seed);
  RandomStream pick(seed);
  while (!g.over()) {
    const std::vector<Move> legal = g.legalMoves();
    Move best = legal[static_cast<std::size_t>(pick.range(0, static_cast<int>(legal.size())))];
    std::size_t bestLines = 0;
    for (const Move m : legal) {
      RulesGame trial = g;
      const std::size_t n = trial.place(m).cleared.count();
      if (n > bestLines) best = m, bestLines = n;
    }
    g.place(best);
  }
  return Replay::of(g, {});
}

const std::vector<Replay>& games() {
  static const std::vector<Replay> all = [] {
    std::vector<Replay> out;
    for (std::uint64_t s = 1; s <= 8; ++s) out.push_back(playedGame(s));
    return out;
  }();
  return all;
}

void BM_VerifyReplays(benchmark::State& state) {
  std::int64_t moves = 0;
  for (auto _ : state)
    for (const Replay& r : games()) {
      const VerifyResult v = verify(r, pieces());
      if (!v.ok) std::abort();
      moves += v.moves;
    }
  state.SetItemsProcessed(moves);
}
BENCHMARK(BM_VerifyReplays);

void BM_FitTestAfterEveryMove(benchmark::State& state) {
  // The same games' boards, only the three pieces' fit test after each move.
  std::vector<std::pair<BoardModel, RulesGame::Offer>> positions;
  for (const Replay& r : games()) {
    RulesGame g(pieces(), r.seed);
    for (const Move m : r.moves) {
      g.place(m);
      positions.emplace_back(g.board(), g.offer());
    }
  }
  for (auto _ : state)
    for (const auto& [board, offer] : positions)
      for (const int t : offer)
        benchmark::DoNotOptimize(board.firstFit((*pieces())[static_cast<std::size_t>(t)].shape));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(positions.size()));
}
BENCHMARK(BM_FitTestAfterEveryMove);

void BM_RecordMove(benchmark::State& state) {
  // One move as the drop makes it: GameRecord::place with the shown board (the rules' own).
  const Replay& r = games()[0];
  GameRecord record;
  record.setPieces(pieces());
  std::size_t k = 0;
  for (auto _ : state) {
    if (k == r.moves.size() || k == 0) {
      state.PauseTiming();
      record.newGame(r.seed, {});
      k = 0;
      state.ResumeTiming();
    }
    const BoardModel shown = record.game().board();
    const PlaceOutcome o = record.place(shown, record.game().offer(), record.game().score(), r.moves[k++]);
    benchmark::DoNotOptimize(o.points);
  }
}
BENCHMARK(BM_RecordMove);

void BM_ReplayFileOf1000Moves(benchmark::State& state) {
  Replay r = games()[0];
  r.moves.clear();
  RandomStream pick(3);
  for (int i = 0; i < 1000; ++i) r.moves.push_back({pick.range(0, 3), pick.range(0, 10), pick.range(0, 10)});
  r.claimedMoves = 1000;
  r.score = 99999;
  r.lines = 999;
  std::size_t bytes = 0;
  for (auto _ : state) bytes = r.encode().size();
  state.SetLabel(std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_ReplayFileOf1000Moves);

}  // namespace

BENCHMARK_MAIN();
