// Show, then skip, from different games in progress: the game comes back exactly as it
// was — the board's records, the very same piece objects at their points (shown, at spawn
// scale, with their dimming), the spawner's references, the stored settings and every
// sorting order.
#include <gtest/gtest.h>

#include <functional>

#include "pieces/tetrimo_piece.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "screens/in_game_gui.h"
#include "support/param_name.h"
#include "support/ui_driver.h"
#include "tutorial_scene.h"

namespace tamrix {
namespace {

using test::TutorialTest;

// Every stored key of the game, by type.
const char* const kIntKeys[] = {"HIGHSCORE",         "LIFETIMESCORE",   "SPECIALPOINTS", "NUMBEROFGAMES",
                                "scoreBest",         "LOAD_GAME_STATE", "LAST_SCORE",    "LAST_GAME_COINS",
                                "TUTORIALCOMPLETED", "TUTORIALSHOWN",   "isRated",       "RIRUVERA_ADS_ENABLED"};
// Kept apart from the integer keys because the type of the default passed to get selects how a
// value is read.
const char* const kStringKeys[] = {"LAST_GRID_STATE", "LAST_SPAWNER_STATE", "BOUGHTITEMS", "SHOPITEMTOUSE"};

// One picture of the game, taken before the tutorial and again after it. An empty point is a null
// entry in offer and has no entry in the lists of positions, scales, colours and piece orders, so
// those may be shorter than offer.
struct GameView {
  std::vector<std::pair<bool, std::string>> board;
  std::vector<Ref<Tetrimo>> offer;
  std::vector<Vec3> positions, scales;
  std::vector<std::vector<Color>> squareColors;
  std::vector<int> padOrders, pieceOrders;
  int displayOrder = 0;
  // Integers are stored as text to share one list with the strings. A missing key becomes
  // "absent", which keeps it distinct from a stored 0.
  std::vector<std::string> settings;
  // Compares member by member, so a field added to the struct joins the check without further
  // code, provided look fills it.
  bool operator==(const GameView&) const = default;
};

GameView look(test::HeadlessEngine& h) {
  GameView v;
  for (const auto& r : Grid::instance->GetCurrentGridConfiguration())
    v.board.emplace_back(r.ActivationState(), r.TetrimoThatFillsName());
  const TetrimoSpawner& spawner = *TetrimoSpawner::instance;
  v.offer = spawner.spawnedTetrimos;
  for (const auto& piece : v.offer) {
    if (!piece) continue;
    v.positions.push_back(piece->transform().position());
    v.scales.push_back(piece->transform().localScale());
    v.pieceOrders.push_back(piece->SortingOrder());
    std::vector<Color> colors;
    for (const auto& sq : piece->tetrimoPieces)
      colors.push_back(sq->sceneObject().getComponentInChildren<SpriteRenderer>(true)->color);
    v.squareColors.push_back(colors);
  }
  // Read for every point, including those without a piece, since a pad has a sorting order of its
  // own.
  for (const auto& point : spawner.tetrimoSpawnPoints) v.padOrders.push_back(point->SortingOrder());
  v.displayOrder = InGameGUI::instance->canvas->sortingOrder;
  for (const char* key : kIntKeys)
    v.settings.push_back(h.settings().has(key) ? std::to_string(h.settings().get(key, 0)) : "absent");
  for (const char* key : kStringKeys)
    v.settings.push_back(h.settings().has(key) ? h.settings().get(key, std::string()) : "absent");
  return v;
}

struct StartCase {
  const char* label;
  std::function<void(test::TutorialTest&)> prepare;
};

// Clears both places that refer to the piece, the spawner's list and the point, because the test
// requires the two to agree.
void emptyPoint(TetrimoSpawner& spawner, std::size_t i) {
  destroy(spawner.spawnedTetrimos[i]->sceneObject());
  spawner.spawnedTetrimos[i] = {};
  spawner.tetrimoSpawnPoints[i]->assignedTetrimo = {};
}

const StartCase kStarts[] = {
    {"full offer", [](TutorialTest&) {}},
    {"one empty point",
     [](TutorialTest& t) {
       // Point 1 and not 0, because the end of the test picks up the piece at point 0.
       emptyPoint(*TetrimoSpawner::instance, 1);
       (void)t;
     }},
    {"dimmed pieces",
     [](TutorialTest&) {
       for (const auto& sq : TetrimoSpawner::instance->spawnedTetrimos[2]->tetrimoPieces) sq->setAlpha(0.6f);
     }},
    {"many filled cells",
     [](TutorialTest&) {
       const auto& cells = Grid::instance->gridPieces;
       const char* names[] = {"Dot1", "Square4", "T4Up", "Bar5H"};
       // Fills six cells of every ten in a scattered pattern: i = 0, 2, 3, 5, 6 and 9 give 0, 4,
       // 1, 5, 2 and 3, all below 6, while i = 1 gives 7 and stays empty. Names go by i % 4, so
       // cell 2 gets "T4Up".
       for (std::size_t i = 0; i < cells.size(); ++i)
         if ((i * 7) % 10 < 6) {
           cells[i]->SetFilled(true);
           cells[i]->SetTetrimoThatFillsMe(names[i % 4]);
         }
     }},
};

class RoundTrip : public TutorialTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RoundTrip, SkipGivesTheGameBackExactly) {
  GetParam().prepare(*this);
  // A frame passes after the preparation, and another after the skip, so both views are taken once
  // the changes have been processed.
  h.step();
  const GameView before = look(h);
  ASSERT_TRUE(test::click(h, "TutorialButton"));
  ASSERT_TRUE(showing());
  EXPECT_NE(look(h).board, before.board) << "the tutorial lays out its own board";
  // Leaves in the middle of the first step, with the hand already in motion.
  h.stepSeconds(0.7);
  ASSERT_TRUE(test::click(h, "SkipButton"));
  EXPECT_FALSE(showing());
  h.step();
  EXPECT_EQ(look(h), before);
  const TetrimoSpawner& shown = *TetrimoSpawner::instance;
  for (std::size_t i = 0; i < shown.tetrimoSpawnPoints.size(); ++i) {
    const Tetrimo* piece = shown.spawnedTetrimos[i].get();
    // For an emptied point both sides must be null, so this line comes before the skip over
    // missing pieces.
    EXPECT_EQ(shown.tetrimoSpawnPoints[i]->assignedTetrimo.get(), piece);
    if (!piece) continue;
    EXPECT_TRUE(piece->sceneObject().activeInHierarchy());
    EXPECT_EQ(piece->assignedSpawnPoint.get(), shown.tetrimoSpawnPoints[i].get());
    EXPECT_EQ(piece->transform().position(), piece->originalSpawnPos);
    EXPECT_EQ(piece->transform().localScale(), piece->spawnScale());
  }
  for (const auto& cell : Grid::instance->gridPieces) EXPECT_FALSE(cell->graphicWhenIlluminated->enabled());
  // The game goes on: a piece can be taken again.
  const Tetrimo& first = *shown.spawnedTetrimos[0];
  // A real press shows that input works again, which equal values alone would not.
  h.touch(0).began(first.originalSpawnPos.xy());
  h.step();
  EXPECT_TRUE(h.find<InputHandler>()->isDragging());
  h.touch(0).ended();
  h.step();
}

INSTANTIATE_TEST_SUITE_P(Starts, RoundTrip, ::testing::ValuesIn(kStarts), test::LabelName());

}  // namespace
}  // namespace tamrix
