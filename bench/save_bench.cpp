// What saving the game costs the frame thread: the snapshot of board, offer and score into
// the settings, and the once-per-frame hand-off of the changed settings to the writer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/settings/settings_store.h"
#include "scene_builders/board_setup.h"
#include "scene_builders/spawner_setup.h"
#include "tutorial/tutorial_manager.h"

namespace {

using namespace tamrix;

// A headless engine (null backend, settings in a temporary folder) running the game's
// board, spawner and score keeper.
struct Game {
  Game() {
    char tmpl[] = "/tmp/tamrix-save-bench-XXXXXX";
    dir = mkdtemp(tmpl) ? tmpl : "";
    setLogToStderr(false);
    EngineOptions o;
    o.dataDir = dir;
    engine = std::make_unique<Engine>(std::move(o));
    engine->scenes().registerScene("Game", [](Scene& s) {
      buildBoard(s);
      buildSpawner(s);
      s.createObject("ScoreHandler").addComponent<ScoreHandler>();
      s.createObject("TutorialManager").addComponent<TutorialManager>();
    });
    engine->scenes().loadNow(engine->scene(), "Game");
    TetrimoSpawner::instance->Reset(true);
    // A half-full board: long names make the longest board string.
    int i = 0;
    for (const auto& c : Grid::instance->gridPieces)
      if (i++ % 2 == 0) {
        c->SetFilled(true);
        c->SetTetrimoThatFillsMe("Corner3BL");
      }
  }
  ~Game() {
    engine.reset();
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
  std::unique_ptr<Engine> engine;
};

// Snapshot only: three settings writes into the in-memory map.
void BM_SaveCurrentState(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    GameStateSerializer::SaveCurrentState(*Grid::instance, *TetrimoSpawner::instance, *ScoreHandler::instance);
    ScoreHandler::instance->score++;  // every save differs, as in play
  }
}
BENCHMARK(BM_SaveCurrentState);

// A save as a placement makes it: the snapshot, then the frame's hand-off to the writer.
void BM_SaveAndFrameFlush(benchmark::State& state) {
  Game g;
  SettingsStore& settings = g.engine->settings();
  for (auto _ : state) {
    GameStateSerializer::SaveCurrentState(*Grid::instance, *TetrimoSpawner::instance, *ScoreHandler::instance);
    ScoreHandler::instance->score++;
    settings.frameFlush();
  }
}
BENCHMARK(BM_SaveAndFrameFlush);

// The restore on resume, for comparison: reads, checks and rebuilds board and offer.
void BM_RestoreSavedGame(benchmark::State& state) {
  Game g;
  GameStateSerializer::SaveCurrentState(*Grid::instance, *TetrimoSpawner::instance, *ScoreHandler::instance);
  for (auto _ : state) {
    const auto r = GameStateSerializer::RestoreSavedGame(*Grid::instance, *TetrimoSpawner::instance,
                                                         ScoreHandler::instance.get());
    benchmark::DoNotOptimize(r);
    g.engine->step();  // frees the replaced pieces
  }
}
BENCHMARK(BM_RestoreSavedGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
