// Line clearing: which sets clear, the cells emptied, the score, and the fling copies.
#include <gtest/gtest.h>

#include <map>

#include "audio/sounds_manager.h"
#include "board/grid_pieces_set.h"
#include "board_test_scene.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {

// Clear copies sit at the scene's top level and carry their cell's name.
std::vector<GridPiece*> copies(Scene& scene) {
  std::vector<GridPiece*> out;
  // The board's own cells sit below its container and are not roots, so they are never picked up.
  // Objects already marked destroyed are left out even if the scene still lists them.
  for (SceneObject* r : scene.roots())
    if (GridPiece* p = r->getComponent<GridPiece>(); p && !r->destroyed()) out.push_back(p);
  return out;
}

std::vector<std::string> fullRowsAndColumns(std::vector<int> rows, std::vector<int> columns) {
  // In a picture '#' is a filled cell and '.' an empty one, indexed by row, then column. A
  // crossing is simply written twice: row 3 with column 7 gives 10 + 10 - 1 = 19 filled cells.
  std::vector<std::string> pic(10, std::string(10, '.'));
  for (int r : rows) pic[static_cast<std::size_t>(r)] = std::string(10, '#');
  for (int c : columns)
    for (auto& row : pic) row[static_cast<std::size_t>(c)] = '#';
  return pic;
}

struct ClearCase {
  const char* name;
  std::vector<std::string> before;
  // Full rows plus full columns, the value the clear returns.
  int setsCleared;
  // Ten per cleared set, so a cell where a row and a column cross is copied twice.
  int copiesMade;
  std::vector<std::string> after;
};

TEST(LineClearing, ClearsEveryFullRowAndColumnAtOnce) {
  std::vector<std::string> nearlyFullRow(10, std::string(10, '.'));
  nearlyFullRow[9] = "#########.";
  std::vector<std::string> rowPlusOne = fullRowsAndColumns({9}, {});
  // A filled cell outside the full row, which has to survive the clear.
  rowPlusOne[0][0] = '#';
  std::vector<std::string> justThatOne(10, std::string(10, '.'));
  justThatOne[0][0] = '#';
  const std::vector<std::string> empty(10, std::string(10, '.'));
  // The cross empties 19 cells but makes 20 copies. Filling ten columns also completes the ten
  // rows, so the whole board counts 10 + 10 = 20 sets and 200 copies for its 100 cells.
  const ClearCase cases[] = {
      {"nothing full", nearlyFullRow, 0, 0, nearlyFullRow},
      {"one row", rowPlusOne, 1, 10, justThatOne},
      {"a row and a column crossing", fullRowsAndColumns({3}, {7}), 2, 20, empty},
      {"two rows and two columns", fullRowsAndColumns({0, 5}, {1, 9}), 4, 40, empty},
      {"the whole board", fullRowsAndColumns({}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 20, 200, empty},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    test::BoardScene s;
    s.setBoard(tc.before);
    // Full sets have to be found before any is emptied. Clearing row 3 first would take a cell out
    // of column 7, and the cross would count 1 instead of 2.
    EXPECT_EQ(s.grid->CleanCompletedRowsAndColumns(), tc.setsCleared);
    EXPECT_EQ(s.picture(), tc.after);  // emptied at once, before any animation frame
    // Counted without a step in between, so the copies must be made during the call itself.
    EXPECT_EQ(copies(s.engine.scene()).size(), static_cast<std::size_t>(tc.copiesMade));
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 10; ++c)
        if (!s.cell(r, c).isFilled) {
          EXPECT_EQ(s.cell(r, c).tetrimoPieceThatFillsMeName, "none");
        }
  }
}

// The score keeper and the sound manager beside the board; each effect clip is named after
// its slot so the playing copy tells which one was asked for.
struct Keepers {
  explicit Keepers(test::BoardScene& s) {
    Scene& scene = s.engine.scene();
    SceneObject& soundsObject = scene.createObject("SoundsManager");
    soundsObject.setActive(false);  // wakes once its effects are in place
    SceneObject& base = soundsObject.createChild("BaseSource");
    auto& manager = soundsObject.addComponent<SoundsManager>();
    manager.baseSource = &base.addComponent<AudioSource>();
    const std::string dir = test::fixtureAssets() + "/../../../assets/sounds/";
    // The order is the slot order, with "line" at index 4. The eight clips load the same sound
    // file and differ just by name, which is what playing() looks for.
    for (const char* name : {"button", "game_over", "game_start", "spawn", "line", "placement", "highscore", "failed"})
      manager.gameSounds.push_back(AudioClip::fromFile(name, dir + "line_completed.wav"));
    soundsObject.setActive(true);
    score = &scene.createObject("ScoreHandler").addComponent<ScoreHandler>();
    sounds = &manager;
  }
  bool playing(const std::string& clip) const {
    // A playing effect shows up as a child of the manager named after its clip, for example
    // "line_AudioSource". The tests ask straight after the clear, before a step could end it.
    return sounds->sceneObject().findChild(clip + "_AudioSource") != nullptr;
  }
  // Both pointers refer to components owned by the scene, so a Keepers must not outlive its
  // BoardScene. Declaring it after the scene ensures that.
  SoundsManager* sounds;
  ScoreHandler* score;
};

TEST(LineClearing, ScoresTheClearAndPlaysTheLineOrThePlacementSound) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    // Twenty per set less ten: one set gives 10, two give 30, three give 50. With nothing full it
    // is 0, not -10.
    int points;
    const char* sound;
    const char* notSound;
  };
  const Case cases[] = {
      {"nothing full", {"#########."}, 0, "placement", "line"},
      {"one row", fullRowsAndColumns({9}, {}), 10, "line", "placement"},
      {"a cross", fullRowsAndColumns({3}, {7}), 30, "line", "placement"},
      {"three at once", fullRowsAndColumns({0, 1}, {5}), 50, "line", "placement"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    test::BoardScene s;
    Keepers keepers(s);
    // A wrong sound path would otherwise look like a missing sound effect further down.
    ASSERT_TRUE(keepers.sounds->gameSounds[4].isValid());
    // A start other than 0 shows that the points are added and not assigned: the cross has to end
    // at 7 + 30 = 37.
    keepers.score->score = 7;
    s.setBoard(tc.board);
    s.grid->CleanCompletedRowsAndColumns();
    EXPECT_EQ(keepers.score->score, 7 + tc.points);
    EXPECT_TRUE(keepers.playing(tc.sound));
    EXPECT_FALSE(keepers.playing(tc.notSound));
  }
}

TEST(LineClearing, ScoreIsTwentyPerSetLessTen) {
  // Twenty is the most a 10 x 10 board can clear at once, for 20 x 20 - 10 = 390 points.
  const std::map<int, int> expected{{1, 10}, {2, 30}, {3, 50}, {4, 70}, {20, 390}};
  for (const auto& [n, points] : expected) EXPECT_EQ(Grid::lineClearScore(n), points) << n;
}

TEST(LineClearing, CopiesAreLitFlungAndGoneAfterTheirLife) {
  test::BoardScene s;
  s.setBoard(fullRowsAndColumns({0}, {}));
  // Read before the clear. The copies must sort 10 above it, so they are drawn in front of the
  // blocks left on the board.
  const int blockOrder = s.cell(0, 0).graphicWhenFilled->sortingOrder;
  s.grid->CleanCompletedRowsAndColumns();
  auto made = copies(s.engine.scene());
  ASSERT_EQ(made.size(), 10u);
  // A Ref turns false once its object is destroyed, while the raw pointers in made would dangle.
  // After the engine steps, go through alive and not through made.
  std::vector<Ref<GridPiece>> alive(made.begin(), made.end());
  for (GridPiece* c : made) {
    EXPECT_TRUE(c->isFilled);
    EXPECT_TRUE(c->graphicWhenFilled->enabled());
    EXPECT_EQ(c->graphicWhenFilled->sortingOrder, blockOrder + 10);
  }
  // The first copy is flung at once, the others one by one, at least a frame apart.
  EXPECT_FALSE(made[0]->rb->isKinematic);
  EXPECT_TRUE(made[1]->rb->isKinematic);
  // Ten launches a frame apart take nine frames, about 0.15 s, so by now the last copy is flying
  // and the first is still well within its 0.8 s.
  s.engine.stepSeconds(0.2);
  for (const auto& c : alive) {
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->rb->isKinematic);
    EXPECT_EQ(c->rb->gravityScale, 5.0f);
    EXPECT_EQ(c->rb->constraints, FreezeNone);
    EXPECT_TRUE(c->boxColl->isTrigger);
  }
  // Each lives 0.8 s from its launch; the last launches no earlier than 9 x 0.01 s in.
  s.engine.stepSeconds(0.8 + 10 * (1.0 / 60) - 0.2);
  // In total 0.8 s plus ten frames have passed. The last copy starts about nine frames in, which
  // leaves roughly one frame of margin.
  for (const auto& c : alive) EXPECT_FALSE(c);
  EXPECT_TRUE(copies(s.engine.scene()).empty());
}

// Reduced motion: the copies stay where the line was, kinematic, and fade out over the
// same life; the engine's random stream goes on as after a fling.
TEST(LineClearing, WithReducedMotionCopiesFadeInPlaceOverTheSameLife) {
  // The engine's next draw once a row's copies are gone.
  const auto drawAfterAClear = [](bool reduced) {
    test::BoardScene s;
    // Set before the clear, so the copies see it from the moment they are made.
    s.engine.settings().set("REDUCE_MOTION", reduced ? 1 : 0);
    s.setBoard(fullRowsAndColumns({0}, {}));
    std::vector<Vec3> cells;
    // Taken in column order before the clear. The comparison below pairs copy i with cell i, so
    // the copies have to be listed in the same order.
    for (int c = 0; c < 10; ++c) cells.push_back(s.cell(0, c).transform().position());
    s.grid->CleanCompletedRowsAndColumns();
    std::vector<Ref<GridPiece>> alive;
    for (GridPiece* c : copies(s.engine.scene())) alive.emplace_back(c);
    EXPECT_EQ(alive.size(), 10u);
    // Half of the 0.8 s life. The wide alpha range below allows for copies that began up to nine
    // frames after the first.
    s.engine.stepSeconds(0.4);
    // The run with normal motion skips these checks but steps through the same time, so the two
    // final draws stay comparable.
    for (std::size_t i = 0; reduced && i < alive.size(); ++i) {
      if (!alive[i]) continue;
      EXPECT_TRUE(alive[i]->rb->isKinematic);
      EXPECT_EQ(alive[i]->transform().position(), cells[i]);
      EXPECT_GT(alive[i]->graphicWhenFilled->color.a, 0.2f);
      EXPECT_LT(alive[i]->graphicWhenFilled->color.a, 0.8f);
    }
    s.engine.stepSeconds(0.4 + 10 * (1.0 / 60));
    for (const auto& c : alive) EXPECT_FALSE(c);
    // This draw is equal in both runs only if each used up the same number of random values. A
    // fade that skipped the fling's draws would shift everything random that follows.
    return Random::range(0.0f, 1.0f);
  };
  const float afterFling = drawAfterAClear(false);
  EXPECT_EQ(drawAfterAClear(true), afterFling);
}

TEST(LineClearing, AFlungCopyLeavesTheScreenWithinItsLife) {
  constexpr float kCameraHalfHeight = 6.4f;
  // With a 0.57 block, half the diagonal is 0.57 x 1.414 / 2, about 0.40. A copy's centre must
  // therefore drop below -6.4 - 0.4 = -6.8 to be fully out of view.
  constexpr float kCopyReach = 0.4f;  // half a block's diagonal
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    test::BoardScene s;
    // Seeded after the scene is built, so draws made during its setup do not change the throws.
    Random::seed(seed);
    s.setBoard(fullRowsAndColumns({0}, {}));  // the top row falls farthest
    s.grid->CleanCompletedRowsAndColumns();
    std::vector<Ref<GridPiece>> alive;
    for (GridPiece* c : copies(s.engine.scene())) alive.emplace_back(c);
    std::vector<Vec3> last(alive.size());
    std::vector<float> peakVelocity(alive.size(), 0);
    // At 60 frames a second this is 2 s, over twice the life of a copy. Positions are recorded
    // before each step, so last keeps the place where a copy was last seen alive.
    for (int frame = 0; frame < 120; ++frame) {
      for (std::size_t i = 0; i < alive.size(); ++i)
        if (alive[i]) {
          last[i] = alive[i]->transform().position();
          peakVelocity[i] = std::max(peakVelocity[i], alive[i]->rb->velocity().y);
        }
      s.engine.step();
    }
    for (std::size_t i = 0; i < alive.size(); ++i) {
      EXPECT_FALSE(alive[i]);
      // The peak starts at 0, so a copy that falls from the beginning never raises it and fails
      // here.
      EXPECT_GT(peakVelocity[i], 0.0f);  // thrown upwards first
      EXPECT_LT(last[i].y, -kCameraHalfHeight - kCopyReach);
    }
  }
}

TEST(LineClearing, ClearGridEmptiesEveryCellAndKeepsTheRest) {
  test::BoardScene s;
  s.setBoard(fullRowsAndColumns({2}, {4}));
  // Three separate cells outside the filled row and column get one flag each, so a failure points
  // to the flag that was lost.
  s.cell(0, 0).SetShader(true);
  s.cell(0, 1).SetIlluminated(true);
  s.cell(0, 2).SetTutorialFillable(true);
  s.grid->ClearGrid();
  EXPECT_EQ(s.picture(), std::vector<std::string>(10, std::string(10, '.')));
  for (const auto& p : s.grid->gridPieces) EXPECT_EQ(p->tetrimoPieceThatFillsMeName, "none");
  EXPECT_TRUE(s.cell(0, 0).blockShader->enabled());
  EXPECT_TRUE(s.cell(0, 1).graphicWhenIlluminated->enabled());
  EXPECT_TRUE(s.cell(0, 2).isTutorialFillable);
}

TEST(LineClearing, HighLightNeedsAShadowOnEveryEmptyCell) {
  test::BoardScene s;
  s.setBoard({"######...."});
  GridPiecesSet& row = s.grid->rows[0];
  for (int c = 6; c < 9; ++c) s.cell(0, c).SetShader(true);
  EXPECT_FALSE(row.CanHighLight());  // (0, 9) is empty without a shadow
  s.cell(0, 9).SetShader(true);
  s.cell(0, 0).SetShader(false);  // filled cells do not count
  EXPECT_TRUE(row.CanHighLight());
  row.HighLight();
  // Highlighting swaps the block sprite of the filled cells. The shadowed cells 6 to 9 keep their
  // usual sprite.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(s.cell(0, c).graphicWhenFilled->sprite->name, "fangkuai1_light");
  for (int c = 6; c < 10; ++c) EXPECT_NE(s.cell(0, c).graphicWhenFilled->sprite->name, "fangkuai1_light");
  // Removes the shadows and puts the ordinary sprite back, while the filled cells stay filled.
  s.grid->refreshShaders();
  for (const auto& p : s.grid->gridPieces) {
    EXPECT_FALSE(p->blockShader->enabled());
    EXPECT_EQ(p->graphicWhenFilled->sprite->name, "fangkuai1");
  }
  EXPECT_EQ(s.picture()[0], "######....");
}

// An offer without the spawner's start-up (it needs the full template folder): the
// spawner's object stays inactive and only its instance and offer are set.
struct Offer {
  explicit Offer(test::BoardScene& s) {
    SceneObject& o = s.engine.scene().createObject("TetrimoSpawner");
    o.setActive(false);
    spawner = &o.addComponent<TetrimoSpawner>();
    // Set by hand because the component never wakes on an inactive object.
    TetrimoSpawner::instance = spawner;
  }
  // The instance is static and would carry over into the next case or test. The test of a board
  // without a spawner depends on it being empty.
  ~Offer() { TetrimoSpawner::instance.reset(); }
  TetrimoSpawner* spawner;
};

float alphaOf(const Tetrimo& t) {
  // Minus one lies outside the alpha range. It marks a piece without squares as well as one whose
  // squares disagree.
  float a = -1;
  for (const auto& sq : t.tetrimoPieces) {
    const float sa = sq->sceneObject().getComponent<SpriteRenderer>()->color.a;
    if (a >= 0 && sa != a) return -1;  // squares disagree
    a = sa;
  }
  return a;
}

TEST(GameOverTest, DimsExactlyThePiecesThatDoNotFit) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> holes;  // on an otherwise full board
    std::vector<const char*> offer;          // "" leaves the spawn point empty
    bool gameOver;
    // Empty spawn points have no entry, so this list can be shorter than the offer.
    std::vector<float> alphas;  // per offered piece
  };
  // A single hole takes Dot1 and nothing larger, while the 2 x 2 hole takes each of the three
  // pieces. With nothing on offer no piece fits, which counts as game over.
  const Case cases[] = {
      {"only the second fits", {{9, 9}}, {"Bar2", "Dot1", "Square4"}, false, {0.6f, 1.0f, 0.6f}},
      {"none fits", {{9, 9}}, {"Bar2", "Corner3", "Square4"}, true, {0.6f, 0.6f, 0.6f}},
      {"all fit", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {"Bar2", "Corner3", "Square4"}, false, {1, 1, 1}},
      {"an empty spawn point is skipped", {{4, 4}}, {"", "Dot1", ""}, false, {1}},
      {"nothing on offer", {}, {"", "", ""}, true, {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    test::BoardScene s;
    std::vector<std::string> board(10, std::string(10, '#'));
    for (auto [r, c] : tc.holes) board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '.';
    s.setBoard(board);
    Offer offer(s);
    std::vector<Tetrimo*> offered;
    for (const char* name : tc.offer) {
      Tetrimo* t = *name ? &s.spawn(name) : nullptr;
      // An empty slot is added as a null entry, so the check has to step over it.
      offer.spawner->spawnedTetrimos.emplace_back(t);
      if (t) {
        // Starting dimmed shows that the check also lights a fitting piece up again, and does not
        // merely dim the others.
        for (const auto& sq : t->tetrimoPieces) sq->setAlpha(0.6f);  // dimmed by an earlier check
        offered.push_back(t);
      }
    }
    EXPECT_EQ(s.grid->IsGameOver(), tc.gameOver);
    ASSERT_EQ(offered.size(), tc.alphas.size());
    for (std::size_t i = 0; i < offered.size(); ++i) EXPECT_EQ(alphaOf(*offered[i]), tc.alphas[i]) << i;
  }
}

TEST(GameOverTest, NoSpawnerMeansNoMoveAndAnUnconnectedBoardIsNeverOver) {
  test::BoardScene s;
  // The board is empty, so any piece would fit. The game is over because no spawner is there to
  // offer one.
  EXPECT_TRUE(s.grid->IsGameOver());
  s.grid->anyOfferedPieceFits = nullptr;  // an empty hook does nothing: no game over either
  EXPECT_FALSE(s.grid->IsGameOver());
}

}  // namespace
}  // namespace tamrix
