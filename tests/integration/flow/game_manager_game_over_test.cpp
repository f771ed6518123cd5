// The game-over sequence on the real game scene: the best score compared once, the wait
// and the banner before the popup with presses refused throughout, one sequence at a time,
// restart and restore stopping it, and a restored game with no move left ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/sounds_manager.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
#include "screens/game_over_pop_up.h"
#include "screens/gui_manager.h"
#include "screens/in_game_gui.h"
#include "screens/no_more_moves_pop_up.h"
#include "support/game_scene.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GS = TamrixGameManager::GameState;

// Every other cell filled: no two free cells touch, so only a one-square piece could go.
std::string checkerBoard() {
  std::string out;
  for (int i = 0; i < 100; ++i) out += std::string(i ? ";" : "") + (((i / 10 + i % 10) % 2) ? "0,null" : "1,Dot1");
  return out;
}
const char* const kDeadOffer = "Bar2H,Square4,Bar3V";

class GameOverSequence : public test::GameSceneTest {
 protected:
  void startWithSavedGame(const std::string& board, const std::string& offer, int score) {
    test::storeSavedGame(h.settings(), {board, offer, score});
    start();
  }
  void startFresh() {
    start();
    ASSERT_TRUE(test::click(h, "PlayButton"));
    h.stepSeconds(0.5);
  }
  bool bannerShown() { return GUIManager::instance->inGameGUI->noMoreMovesPopup->sceneObject().activeInHierarchy(); }
  bool popupShown() { return GUIManager::instance->gameOverPopUp->sceneObject().activeInHierarchy(); }
  int gameOverSounds() {
    int n = 0;
    for (SceneObject* c : SoundsManager::instance->sceneObject().children())
      n += c->name() == "game_over_sound_AudioSource";
    return n;
  }
  // What the sequence showed over the next frames: rising edges of the banner, the
  // popup and the game-over sound.
  struct Seen {
    int banners = 0, popups = 0, sounds = 0;
  };
  Seen watch(double seconds) {
    Seen seen;
    bool banner = bannerShown(), popup = popupShown();
    int sounds = gameOverSounds();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      h.step();
      seen.banners += !banner && bannerShown();
      seen.popups += !popup && popupShown();
      seen.sounds += std::max(0, gameOverSounds() - sounds);
      banner = bannerShown();
      popup = popupShown();
      sounds = gameOverSounds();
    }
    return seen;
  }
  // Frames until the popup shows, at most `limit`.
  int framesToPopup(int limit = 600) {
    int n = 0;
    while (!popupShown() && n < limit) {
      h.step();
      ++n;
    }
    return n;
  }
};

TEST_F(GameOverSequence, BestScoreIsStoredOnlyWhenBeatenStrictly) {
  struct Case {
    int score;
    int best;  // -1: never stored
    int bestAfter;
  };
  const Case cases[] = {{120, 100, 120}, {100, 100, 100}, {99, 100, 100}, {1, -1, 1}, {0, -1, 0}};
  startFresh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    if (c.best >= 0)
      h.settings().set("scoreBest", c.best);
    else
      h.settings().remove("scoreBest");
    manager().OnRestart();
    ScoreHandler::instance->score = c.score;
    manager().StartGameOverSequence();
    ASSERT_LT(framesToPopup(), 600);
    EXPECT_EQ(h.settings().get("scoreBest", 0), c.bestAfter);
    EXPECT_EQ(h.settings().has("scoreBest"), c.best >= 0 || c.score > 0);
  }
}

// A restored game with no move left ends at once (fault: it used to stay a dead end that
// every later start resumed). From that decision: one second, the banner, then the popup,
// and no press on a piece is taken at any time.
TEST_F(GameOverSequence, RestoredDeadEndEndsAfterTheWaitAndTheBannerWithPressesRefused) {
  h.settings().set("scoreBest", 100);
  startWithSavedGame(checkerBoard(), kDeadOffer, 120);
  ASSERT_EQ(manager().gameState, GS::gameover);
  EXPECT_TRUE(manager().gameOverRunning());
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", -1), 0);
  for (const auto& p : TetrimoSpawner::instance->spawnedTetrimos) ASSERT_TRUE(p);

  int frame = 0, bannerOn = -1, bannerOff = -1;
  while (!popupShown() && frame < 600) {
    // A press on each offered piece in turn, held for one frame.
    Tetrimo& piece = *TetrimoSpawner::instance->spawnedTetrimos[static_cast<std::size_t>(frame / 2 % 3)];
    if (frame % 2 == 0)
      h.touch(2).began(piece.transform().position().xy());
    else
      h.touch(2).ended();
    h.step();
    ++frame;
    EXPECT_EQ(InputHandler::touch_Id, -1) << "frame " << frame;
    EXPECT_FALSE(piece.isBeingDragged) << "frame " << frame;
    EXPECT_EQ(h.settings().get("scoreBest", 0), popupShown() ? 120 : 100) << "frame " << frame;
    if (bannerOn < 0 && bannerShown()) bannerOn = frame;
    if (bannerOn >= 0 && bannerOff < 0 && !bannerShown()) bannerOff = frame;
  }
  ASSERT_TRUE(popupShown());
  EXPECT_EQ(bannerOn, 60);  // the decision was in frame 0
  EXPECT_GT(bannerOff - bannerOn, 30);
  EXPECT_EQ(frame, bannerOff);
  EXPECT_EQ(gameOverSounds(), 1);
  EXPECT_FALSE(manager().gameOverRunning());
  EXPECT_EQ(manager().gameState, GS::gameover);
}

TEST_F(GameOverSequence, PlayOnADeadEndSavedGameEndsItToo) {
  h.loadScene(kGameSceneName);
  h.step();
  test::storeSavedGame(h.settings(), {checkerBoard(), kDeadOffer});
  ASSERT_TRUE(test::click(h, "PlayButton"));
  EXPECT_EQ(manager().gameState, GS::gameover);
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", -1), 0);
  EXPECT_LT(framesToPopup(), 600);
  // The next play is a fresh game, not the dead end again.
  h.engine().scenes().loadScene(kGameSceneName);
  h.step(2);
  ASSERT_TRUE(test::click(h, "PlayButton"));
  EXPECT_EQ(manager().gameState, GS::game);
  int filled = 0;
  for (const auto& c : Grid::instance->gridPieces) filled += c->isFilled;
  EXPECT_EQ(filled, 0);
}

TEST_F(GameOverSequence, RunsOnceWhateverStartsItAgain) {
  struct Case {
    const char* what;
    double againAfter;  // seconds after the first start
  };
  const Case cases[] = {{"same frame", 0},
                        {"during the wait", 0.5},
                        {"during the banner", 1.5},
                        {"after the popup", 4}};
  startFresh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager().OnRestart();
    h.stepSeconds(0.5);
    TetrimoSpawner::instance->startTask(manager().GameOver(0));  // as the spawner starts it
    if (c.againAfter > 0) h.stepSeconds(c.againAfter);
    manager().StartGameOverSequence();
    TetrimoSpawner::instance->startTask(manager().GameOver(0));
    const Seen seen = watch(6);
    EXPECT_TRUE(popupShown());
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(seen.banners, c.againAfter < 1 ? 1 : 0);  // the first one's banner began before
    EXPECT_EQ(seen.popups, c.againAfter < 4 ? 1 : 0);
    EXPECT_EQ(seen.sounds, c.againAfter < 4 ? 1 : 0);
    EXPECT_FALSE(manager().gameOverRunning());
  }
}

// Restart or restore while the sequence waits or shows its banner: it ends there, its
// banner goes, no popup comes later and the best score is not compared.
TEST_F(GameOverSequence, RestartOrRestoreStopsARunningSequence) {
  struct Case {
    const char* what;
    bool spawnerOwned;
    bool restore;  // else restart
    double after;
  };
  const Case cases[] = {
      {"restart in the wait, spawner's", true, false, 0.5},  {"restart in the banner, spawner's", true, false, 1.5},
      {"restart in the wait, manager's", false, false, 0.5}, {"restart in the banner, manager's", false, false, 1.5},
      {"restore in the wait, spawner's", true, true, 0.5},   {"restore in the banner, spawner's", true, true, 1.5},
      {"restore in the wait, manager's", false, true, 0.5},  {"restore in the banner, manager's", false, true, 1.5},
  };
  startFresh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager().OnRestart();
    h.stepSeconds(0.5);
    h.settings().set("scoreBest", 100);
    if (c.spawnerOwned)
      TetrimoSpawner::instance->startTask(manager().GameOver(0));
    else
      manager().StartGameOverSequence();
    h.stepSeconds(c.after);
    ASSERT_EQ(bannerShown(), c.after > 1);
    if (c.restore) {
      // A saved game to go back to (the sequence unmarked the running one).
      test::storeSavedGame(h.settings(), {"1,Dot1;0,null", "Dot1,Bar2H,Square4", 0, false});
      ASSERT_TRUE(manager().ResumeGameState());
    } else {
      manager().OnRestart();
    }
    EXPECT_FALSE(bannerShown());
    EXPECT_FALSE(manager().gameOverRunning());
    // A score that a late comparison would store.
    ScoreHandler::instance->score = 500;
    const Seen seen = watch(6);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(seen.banners + seen.popups + seen.sounds, 0);
    EXPECT_EQ(h.settings().get("scoreBest", 0), 100);
    EXPECT_EQ(manager().gameState, GS::game);
    // And a later game over runs whole again.
    manager().StartGameOverSequence();
    EXPECT_LT(framesToPopup(), 600);
    EXPECT_EQ(h.settings().get("scoreBest", 0), 500);
  }
}

// The stopped sequence wakes from its wait after the new one has begun; it must not
// report the new one as over (the tutorial button and the bot read that flag).
TEST_F(GameOverSequence, AStoppedSequenceLeavesTheNextOneRunning) {
  startFresh();
  manager().StartGameOverSequence();
  h.stepSeconds(0.3);
  manager().OnRestart();
  h.stepSeconds(0.2);
  manager().StartGameOverSequence();
  int frames = 0;
  while (!popupShown() && frames < 600) {
    ASSERT_TRUE(manager().gameOverRunning()) << "frame " << frames;
    h.step();
    ++frames;
  }
  EXPECT_TRUE(popupShown());
  EXPECT_FALSE(manager().gameOverRunning());
}

}  // namespace
}  // namespace tamrix
