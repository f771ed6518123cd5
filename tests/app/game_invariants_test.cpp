// The rules the soak checks after every frame: they hold in a running game, and each kind
// of break is reported in its own words.
#include "app/game_invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "board/template_listing.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Each case starts a fresh game, confirms that the rules hold, breaks one thing and compares the
// report word for word. A new rule needs a row here with its exact message.
TEST(GameRules, HoldInARunningGameAndEachBreakIsNamed) {
  struct Case {
    const char* name;
    std::function<void(test::HeadlessEngine&)> breakIt;
    const char* says;  // "" when the rules still hold
  };
  const Case cases[] = {
      {"untouched", [](test::HeadlessEngine&) {}, ""},
      {"stored board differs",
       [](test::HeadlessEngine& h) { h.settings().set("LAST_GRID_STATE", std::string("0,null")); },
       "saved game: the stored board is not the live board"},
      {"stored offer differs",
       [](test::HeadlessEngine& h) { h.settings().set("LAST_SPAWNER_STATE", std::string("null,null,null")); },
       "saved game: the stored offer is not the live offer"},
      {"stored score differs", [](test::HeadlessEngine& h) { h.settings().set("LAST_SCORE", 99); },
       "saved game: the stored score 99 is not the live score 0"},
      {"an unmarked game may differ",
       [](test::HeadlessEngine& h) {
         // With the mark at 0 the stored score of 99 is not held against the live game, though the
         // same score is reported in the case above.
         h.settings().set("LOAD_GAME_STATE", 0);
         h.settings().set("LAST_SCORE", 99);
       },
       ""},
      {"offer entries swapped",
       [](test::HeadlessEngine&) {
         // Only the list is swapped, not the spawn points, so point 0 no longer matches entry 0.
         auto& offer = TetrimoSpawner::instance->spawnedTetrimos;
         std::swap(offer[0], offer[1]);
       },
       "offer: spawn point 0 holds another piece than entry 0"},
      {"cell names no template",
       [](test::HeadlessEngine&) {
         // Flat index 5 lies in the first row, which is why the report says 0,5.
         GridPiece& cell = *Grid::instance->gridPieces[5];
         cell.isFilled = true;
         cell.tetrimoPieceThatFillsMeName = "Nope";
       },
       "board: cell 0,5 names \"Nope\""},
      {"row set disagrees",
       [](test::HeadlessEngine&) {
         // Column 1's cell now stands at position 0 of row 2, so the mismatch is found at 2,0.
         auto& row = Grid::instance->rows[2].gridPieces;
         std::swap(row[0], row[1]);
       },
       "board: row or column set disagrees at 2,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HeadlessEngine h;
    // Static, so it outlives the engine of the previous case and is set again before the scene
    // loads.
    TamrixGameManager::firstStart = false;
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    // No piece is placed after this, so the live score stays at the 0 that the score message
    // quotes.
    TamrixGameManager::instance->OnPlayFromMenu();
    h.step(30);
    const auto listing = TemplateListing::list();
    // ASSERT leaves the whole test here, since a report after the break would prove nothing if the
    // game was already broken.
    ASSERT_EQ(brokenGameRule(listing), "");
    c.breakIt(h);
    EXPECT_EQ(brokenGameRule(listing), c.says);
  }
}

}  // namespace
}  // namespace tamrix
