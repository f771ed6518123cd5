// The offer: new game, refill at every gap (and with several gaps), reset, restore from
// names, the arrival glide and the game-over decision. The invariant is checked after
// every operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pieces/tetrimo_piece.h"
#include "platform/render/sprite_renderer.h"
#include "platform/settings/settings_store.h"
#include "spawner_test_scene.h"

namespace tamrix {
namespace {

constexpr float kEps = 1e-4f;
constexpr float kScale = SpawnerLayout::kScaleFactorOnSpawnPoint;

void expectAt(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kEps) << what;
  EXPECT_NEAR(a.y, b.y, kEps) << what;
  EXPECT_NEAR(a.z, b.z, kEps) << what;
}

TEST(SpawnerOffer, ResetOffersThreeNamedPiecesThatGlideInFromPlusFive) {
  test::SpawnerScene s;
  s.spawner->Reset(true);
  EXPECT_EQ(s.spawner->spawnCount(), 1);
  EXPECT_FALSE(s.spawner->HasToSpawnNewTetrimos());
  EXPECT_TRUE(s.invariantHolds());
  EXPECT_FALSE(s.engine.settings().has("LAST_SPAWNER_STATE"));  // the reset saves nothing
  for (int i = 0; i < 3; ++i) {
    Tetrimo* p = s.piece(i);
    ASSERT_NE(p, nullptr);
    bool known = false;
    for (const auto& t : s.spawner->spawnableTetrimos) known = known || t->name() == p->sceneObject().name();
    EXPECT_TRUE(known) << p->sceneObject().name();
    const Vec3 at = s.pointPosition(i);
    expectAt(p->transform().position(), {at.x + 5, at.y, 0}, "starts 5 units to +x");
    expectAt(p->originalSpawnPos, at, "returns to its point");
    expectAt(p->transform().localScale(), {kScale, kScale, kScale}, "spawn-point scale");
    expectAt(p->bigScale, {1, 1, 1}, "set form big scale");
  }
  // Every glide starts within a few frames and takes 0.2 s; then the test is decided.
  s.engine.step(2);
  EXPECT_LT(s.piece(0)->transform().position().x, s.pointPosition(0).x + 5);
  s.engine.stepSeconds(0.4);
  for (int i = 0; i < 3; ++i) expectAt(s.piece(i)->transform().position(), s.pointPosition(i), "arrived");
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME CAN CONTINUE"), 1);
  EXPECT_TRUE(s.invariantHolds());
}

TEST(SpawnerOffer, RefillSlidesThePiecesBehindTheGap) {
  struct Case {
    std::vector<int> placed;  // spawn points whose piece was placed
    std::vector<std::string> after;
  };
  // Offer Bar2H, Square4, Dot1; the refill draws T4Up.
  const Case cases[] = {
      {{0}, {"Square4", "Dot1", "T4Up"}},
      {{1}, {"Bar2H", "Dot1", "T4Up"}},
      {{2}, {"Bar2H", "Square4", "T4Up"}},
      // Several gaps: a missing piece behind a gap slides nothing.
      {{0, 1}, {"", "Dot1", "T4Up"}},
      {{1, 2}, {"Bar2H", "", "T4Up"}},
      {{0, 2}, {"Square4", "", "T4Up"}},
      {{0, 1, 2}, {"", "", "T4Up"}},
      // No gap: nothing slides and no piece is made.
      {{}, {"Bar2H", "Square4", "Dot1"}},
  };
  test::SpawnerScene s;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.placed));
    s.offer({"Bar2H", "Square4", "Dot1"});
    for (int i : c.placed) s.removePiece(i);
    std::vector<Tetrimo*> before{s.piece(0), s.piece(1), s.piece(2)};
    s.spawner->SpawnNewTetrimos({s.templ("T4Up")}, true);
    s.engine.step();  // frees the destroyed pieces; nothing glides without the animation
    EXPECT_EQ(s.offerNames(), c.after);
    EXPECT_TRUE(s.invariantHolds());
    EXPECT_EQ(s.spawner->spawnCount(), 1);  // the refill form does not count
    EXPECT_EQ(s.livePieces(), 3 - static_cast<int>(std::count(c.after.begin(), c.after.end(), "")));
    for (int i = 0; i < 3; ++i) {
      Tetrimo* p = s.piece(i);
      if (!p) continue;
      expectAt(p->originalSpawnPos, s.pointPosition(i), "returns to its new point");
      const bool isNew = std::find(before.begin(), before.end(), p) == before.end();
      if (isNew) {
        EXPECT_EQ(i, 2);
        expectAt(p->transform().position(), s.pointPosition(2) + Vec3{5, 0, 0}, "enters from +x");
        expectAt(p->bigScale, {1.32f, 1.32f, 1.32f}, "refill big scale");
      }
    }
  }
}

TEST(SpawnerOffer, SlidPiecesGlideToTheirNewPoints) {
  test::SpawnerScene s;
  s.offer({"Bar2H", "Square4", "Dot1"});
  Tetrimo* c = s.piece(2);
  s.removePiece(1);
  startTask(*s.score, s.spawner->TetrimoSpawnOnePieceRoutine(true, false));
  // Saved at once, with the new piece although it is still sliding in.
  EXPECT_EQ(s.engine.settings().get("LAST_SPAWNER_STATE", ""), "Bar2H,Dot1," + s.piece(2)->sceneObject().name());
  EXPECT_EQ(s.piece(1), c);
  s.engine.stepSeconds(0.5);
  expectAt(c->transform().position(), s.pointPosition(1), "slid to point 1");
  expectAt(s.piece(2)->transform().position(), s.pointPosition(2), "new piece home");
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME CAN CONTINUE"), 1);
  EXPECT_TRUE(s.invariantHolds());
}

TEST(SpawnerOffer, ResetSkipsEmptyEntries) {
  test::SpawnerScene s;
  s.offer({"Bar2H", "", "Dot1"});
  s.removePiece(0);
  s.spawner->Reset(false);
  EXPECT_EQ(s.offerNames(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(s.spawner->spawnCount(), 0);
  EXPECT_TRUE(s.invariantHolds());
  s.engine.step();
  EXPECT_EQ(s.livePieces(), 0);
}

TEST(SpawnerOffer, RestoreFromNames) {
  struct Case {
    std::vector<std::string> config;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{"Bar2H", "null", "Dot1", ""}, {"Bar2H", "", "Dot1"}},
      {{"Square4"}, {"Square4", "", ""}},                               // too few: padded
      {{"Dot1", "Dot1", "Dot1", "Square4"}, {"Dot1", "Dot1", "Dot1"}},  // extra: unused
      {{"nope", "../Tetrimos/Dot1", "Dot1"}, {"", "", "Dot1"}},         // exact match only
      {{"dot1", "Dot1 ", "Bar2H"}, {"", "", "Bar2H"}},
  };
  test::SpawnerScene s;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.config));
    s.spawner->Reset(true);
    ASSERT_EQ(s.spawner->SetSpawnedTetrimosByConfiguration(c.config), OfferRestoreResult::restored);
    EXPECT_EQ(s.offerNames(), c.after);
    EXPECT_TRUE(s.invariantHolds());
    EXPECT_TRUE(s.spawner->HasToSpawnNewTetrimos() == (std::count(c.after.begin(), c.after.end(), "") > 0));
    for (int i = 0; i < 3; ++i)
      if (Tetrimo* p = s.piece(i)) {
        expectAt(p->transform().position(), s.pointPosition(i), "at rest on its point");
        expectAt(p->transform().localScale(), {kScale, kScale, kScale}, "spawn-point scale");
      }
  }
  // The restores stopped every pending spawn routine: no game-over test ran.
  s.engine.stepSeconds(1);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME CAN CONTINUE"), 0);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME OVER"), 0);
}

TEST(SpawnerOffer, RestoreWithNoKnownNameChangesNothing) {
  test::SpawnerScene s;
  s.offer({"Bar2H", "Square4", "Dot1"});
  const std::vector<Tetrimo*> before{s.piece(0), s.piece(1), s.piece(2)};
  for (const auto& config : std::vector<std::vector<std::string>>{
           {"null"}, {""}, {}, {"null", "null", "null"}, {"x", "../x", ",", "Dot1"}, {std::string(1 << 20, 'A')}}) {
    EXPECT_EQ(s.spawner->SetSpawnedTetrimosByConfiguration(config), OfferRestoreResult::noPieceOnOffer);
    EXPECT_EQ((std::vector<Tetrimo*>{s.piece(0), s.piece(1), s.piece(2)}), before);
    EXPECT_TRUE(s.invariantHolds());
  }
}

TEST(SpawnerOffer, GameOverIsDecidedAfterTheLastGlideStarts) {
  test::SpawnerScene s;
  for (const auto& c : s.grid->gridPieces) {
    c->SetFilled(true);
    c->SetTetrimoThatFillsMe("Dot1");
  }
  s.spawner->Reset(true);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME OVER"), 0);  // not before the glides
  s.engine.stepSeconds(0.2);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME OVER"), 1);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME CAN CONTINUE"), 0);
  // No piece fits: all are dimmed.
  for (int i = 0; i < 3; ++i)
    for (const auto& sq : s.piece(i)->tetrimoPieces)
      EXPECT_FLOAT_EQ(sq->sceneObject().getComponentInChildren<SpriteRenderer>()->color.a, 0.6f);
}

TEST(SpawnerOffer, APiecePlacedBeforeItsGlideGetsNone) {
  test::SpawnerScene s;
  s.spawner->Reset(true);
  s.removePiece(1);
  s.engine.stepSeconds(0.5);
  EXPECT_EQ(s.offerNames()[1], "");
  expectAt(s.piece(2)->transform().position(), s.pointPosition(2), "later entries still glide");
  EXPECT_TRUE(s.invariantHolds());
}

}  // namespace
}  // namespace tamrix

namespace tamrix {
namespace {

TEST(SpawnerOffer, APiecePlacedDuringItsGlideEndsTheGlide) {
  test::SpawnerScene s;
  s.spawner->Reset(true);
  s.engine.step(4);  // every glide has started
  const Vec3 before = s.piece(0)->transform().position();
  EXPECT_NE(before.x, s.pointPosition(0).x);
  s.removePiece(0);
  s.engine.stepSeconds(0.5);  // the glide must not touch the destroyed piece (ASan checks)
  EXPECT_EQ(s.offerNames()[0], "");
  EXPECT_TRUE(s.invariantHolds());
}

}  // namespace
}  // namespace tamrix
