// A saved game goes on with its replay: resumed with its log, the rules pick up exactly the
// game that was saved and it stays ranked; a save from before the log, or with a log that is
// damaged or leads elsewhere, resumes as before but unranked, from its own board.
#include <gtest/gtest.h>

#include <string>

#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "rules/replay.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"
#include "support/param_name.h"
#include "support/saved_game.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

void playByKeys(test::HeadlessEngine& h, int moves) {
  for (int m = 0; m < moves; ++m) {
    test::pressKey(h, KeyTab);
    h.step(3);
    test::pressKey(h, KeyReturn);
    h.stepSeconds(0.6);
  }
}

void startGame(test::HeadlessEngine& h) {
  h.buildScene(kGameSceneName, buildGameScene);
  h.step();
  TamrixGameManager::instance->OnPlayFromMenu();
  h.stepSeconds(0.5);
}

struct Saved {
  test::SavedGame game;
  std::string replay;
};

// Five moves of a seeded game, as the store kept them.
Saved playedAndSaved() {
  test::HeadlessEngine h;
  startGame(h);
  playByKeys(h, 5);
  return {test::storedSavedGame(h.settings()),
          h.settings().get(GameStateSerializer::serializedGameReplayPrefString, std::string())};
}

struct ResumeCase {
  const char* label;
  std::string (*replay)(const std::string& kept);
  bool ranked;
};

class ResumeWithReplay : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeWithReplay, RankedOnlyWhenItsLogLeadsToItsBoard) {
  const Saved saved = playedAndSaved();
  ASSERT_EQ(decodeReplay(saved.replay).replay.moves.size(), 5u);
  test::HeadlessEngine h;
  test::storeSavedGame(h.settings(), saved.game);
  const std::string replay = GetParam().replay(saved.replay);
  if (!replay.empty()) h.settings().set(GameStateSerializer::serializedGameReplayPrefString, replay);
  startGame(h);
  const GameRecord& record = TetrimoSpawner::instance->record;
  EXPECT_EQ(ScoreHandler::instance->score, saved.game.score);
  EXPECT_EQ(record.ranked(), GetParam().ranked);
  if (GetParam().ranked) {
    EXPECT_EQ(record.replayText(), saved.replay);
  }
  // Either way the game goes on, and what it records checks on the rules.
  playByKeys(h, 2);
  const ReplayDecode d = decodeReplay(record.replayText());
  ASSERT_TRUE(d.ok) << d.error;
  const VerifyResult v = verify(d.replay, record.pieces());
  ASSERT_TRUE(v.ok) << v.error;
  EXPECT_EQ(v.ranked, GetParam().ranked);
  EXPECT_EQ(v.score, ScoreHandler::instance->score);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ResumeWithReplay,
    ::testing::Values(ResumeCase{"WithItsLog", [](const std::string& r) { return r; }, true},
                      ResumeCase{"FromBeforeTheLog", [](const std::string&) { return std::string(); }, false},
                      ResumeCase{"DamagedLog", [](const std::string& r) { return r.substr(0, r.size() / 2); }, false},
                      ResumeCase{"LogOfAnotherGame",
                                 [](const std::string& r) {
                                   std::string o = r;
                                   const std::size_t at = o.find("seed ") + 5;
                                   o[at] = o[at] == '9' ? '1' : static_cast<char>(o[at] + 1);
                                   return o;
                                 },
                                 false}),
    test::LabelName());

}  // namespace
}  // namespace tamrix
