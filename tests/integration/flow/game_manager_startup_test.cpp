// The game manager's ways into play on the real game scene: the first start with and
// without a saved game, the reload that never resumes by itself, play from the menu,
// a saved game that cannot be restored, and the application going to the background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/background_music.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "place_by_touch.h"
#include "platform/audio/audio_source.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/text.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
#include "screens/gui_manager.h"
#include "screens/in_game_gui.h"
#include "screens/score_text.h"
#include "support/game_scene.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GS = TamrixGameManager::GameState;
constexpr int kCells = 100;
const char* const kRunKeys[] = {"LOAD_GAME_STATE", "LAST_GRID_STATE", "LAST_SPAWNER_STATE", "LAST_SCORE",
                                "NUMBEROFGAMES",   "scoreBest",       "HIGHSCORE",          "LIFETIMESCORE"};

std::string boardString(const std::vector<std::pair<int, std::string>>& filled) {
  std::vector<std::string> t(kCells, "0,null");
  for (const auto& [i, name] : filled) t[static_cast<std::size_t>(i)] = "1," + name;
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) out += (i ? ";" : "") + t[i];
  return out;
}

class GameManagerStartup : public test::GameSceneTest {
 protected:
  void saveGame(const std::string& board, const std::string& offer, int score) {
    test::storeSavedGame(h.settings(), {board, offer, score});
  }
  bool shown(const char* name) { return h.findObject(name) != nullptr; }
  std::string offerString() {
    std::string out;
    for (const auto& n : offerNames()) out += (out.empty() ? "" : ",") + n;
    return out;
  }
  int filledCells() {
    int n = 0;
    for (const auto& c : Grid::instance->gridPieces) n += c->isFilled;
    return n;
  }
  // Every offered piece sits on its spawn point (restored, not gliding in).
  bool offerAtRest() {
    for (const auto& p : TetrimoSpawner::instance->tetrimoSpawnPoints)
      if (p->assignedTetrimo && !(p->assignedTetrimo->transform().position() == p->transform().position()))
        return false;
    return true;
  }
  std::string scoreLabel() { return GUIManager::instance->inGameGUI->scoreText->text->text; }
  // A stored value of either type, as text, for before/after comparisons.
  std::string stored(const char* key) {
    return h.settings().get(key, std::string("-")) + "/" + std::to_string(h.settings().get(key, -7));
  }
};

TEST_F(GameManagerStartup, FirstStartWithoutASavedGameShowsTheMenuAndStoresNothing) {
  start();
  h.step(30);
  EXPECT_EQ(manager().gameState, GS::menu);
  EXPECT_TRUE(shown("MainMenuGUI"));
  EXPECT_FALSE(shown("InGameGUI"));
  EXPECT_EQ(offerString(), "null,null,null");
  EXPECT_TRUE(TamrixGameManager::firstStart);
  for (const char* key : kRunKeys) EXPECT_FALSE(h.settings().has(key)) << key;
}

TEST_F(GameManagerStartup, FirstStartWithASavedGameShowsItFromTheFirstFrame) {
  const std::string board = boardString({{0, "Bar2H"}, {1, "Bar2H"}, {57, "L4Up"}, {99, "Dot1"}});
  saveGame(board, "Square4,Dot1,Bar3V", 37);
  h.settings().set("NUMBEROFGAMES", 4);
  start();
  EXPECT_EQ(manager().gameState, GS::game);
  EXPECT_FALSE(shown("MainMenuGUI"));
  EXPECT_TRUE(shown("InGameGUI"));
  EXPECT_EQ(GameStateSerializer::SerializeGridState(*Grid::instance), board);
  EXPECT_EQ(offerString(), "Square4,Dot1,Bar3V");
  EXPECT_TRUE(offerAtRest());
  EXPECT_EQ(ScoreHandler::instance->score, 37);
  EXPECT_NE(scoreLabel().find("37"), std::string::npos) << scoreLabel();
  EXPECT_EQ(h.settings().get("NUMBEROFGAMES", 0), 5);
  EXPECT_EQ(ScoreHandler::instance->numberOfGames, 5);
  // Continued, not replaced: the saved game and its mark are as they were.
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", 0), 1);
  EXPECT_EQ(h.settings().get("LAST_GRID_STATE", ""), board);
  EXPECT_EQ(h.settings().get("LAST_SPAWNER_STATE", ""), "Square4,Dot1,Bar3V");
}

TEST_F(GameManagerStartup, ReloadDoesNotResumeButPlayRestoresTheSavedGame) {
  const std::string board = boardString({{10, "Bar3H"}, {11, "Bar3H"}, {12, "Bar3H"}});
  saveGame(board, "Dot1,Bar2V,T4Up", 12);
  start();
  ASSERT_EQ(manager().gameState, GS::game);
  const Ref<BackgroundMusic> music = BackgroundMusic::instance;
  ASSERT_TRUE(music && music->audio->isPlaying());
  const double musicTime = music->audio->time();

  // Home from the pause screen reloads the scene at the end of the frame.
  ASSERT_TRUE(test::click(h, "PauseButton"));
  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step(2);
  EXPECT_EQ(manager().gameState, GS::menu);
  EXPECT_TRUE(shown("MainMenuGUI"));
  EXPECT_FALSE(shown("InGameGUI"));
  EXPECT_EQ(filledCells(), 0);
  EXPECT_EQ(offerString(), "null,null,null");
  EXPECT_EQ(h.settings().get("NUMBEROFGAMES", 0), 1);
  // One music player across the reload: the kept one, still playing, not restarted.
  EXPECT_TRUE(music);
  EXPECT_EQ(BackgroundMusic::instance.get(), music.get());
  EXPECT_EQ(h.scene().findComponents<BackgroundMusic>(true).size(), 1u);
  EXPECT_TRUE(music->audio->isPlaying());
  EXPECT_GT(music->audio->time(), musicTime);

  ASSERT_TRUE(test::click(h, "PlayButton"));
  EXPECT_EQ(manager().gameState, GS::game);
  EXPECT_EQ(GameStateSerializer::SerializeGridState(*Grid::instance), board);
  EXPECT_EQ(offerString(), "Dot1,Bar2V,T4Up");
  EXPECT_TRUE(offerAtRest());
  EXPECT_EQ(ScoreHandler::instance->score, 12);
  EXPECT_EQ(h.settings().get("NUMBEROFGAMES", 0), 2);
}

TEST_F(GameManagerStartup, PlayWithoutASavedGameStartsAFreshGameAndSavesIt) {
  start();
  ASSERT_TRUE(test::click(h, "PlayButton"));
  EXPECT_EQ(manager().gameState, GS::game);
  EXPECT_EQ(ScoreHandler::instance->score, 0);
  EXPECT_EQ(filledCells(), 0);
  const auto names = offerNames();
  for (const auto& n : names) EXPECT_NE(n, "null");
  EXPECT_TRUE(offerAtRest());  // the restore put the just-saved pieces back directly
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", 0), 1);
  EXPECT_EQ(h.settings().get("LAST_GRID_STATE", ""), boardString({}));
  EXPECT_EQ(h.settings().get("LAST_SPAWNER_STATE", ""), offerString());
  EXPECT_EQ(h.settings().get("LAST_SCORE", -1), 0);
  EXPECT_EQ(h.settings().get("NUMBEROFGAMES", 0), 1);
  h.stepSeconds(1);
  EXPECT_EQ(offerNames(), names);  // the start's own spawn routine did not replace them
  EXPECT_TRUE(offerAtRest());
  EXPECT_EQ(manager().gameState, GS::game);
}

// A saved game that cannot be restored: the log line, the mark cleared, the scene rebuilt
// into the main menu at the end of the frame, and the next play a fresh game.
TEST(GameManagerBadSave, ReloadsIntoTheMenuAndTheNextPlayIsFresh) {
  struct Case {
    const char* what;
    bool atStartUp;  // resumed by the start-up decision, else by the play button
    std::string board;
    std::string offer;
  };
  const Case cases[] = {
      {"unknown board template at start-up", true, boardString({{3, "Bar2H"}, {40, "NoSuchPiece"}}), "Dot1,Dot1,Dot1"},
      {"unknown board template on play", false, boardString({{40, "NoSuchPiece"}}), "Dot1,Dot1,Dot1"},
      {"board string of the stored default", false, "0", "Dot1,Dot1,Dot1"},
      // (An offer naming no template is refilled instead: see the restore with empty spawn points.)
      {"board string one record too long", true, boardString({{3, "Bar2H"}}) + ";0,null", "Dot1,Dot1,Dot1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessEngine e;
    TamrixGameManager::firstStart = !c.atStartUp;
    registerGameScenes(e.engine().scenes());
    test::storeSavedGame(e.settings(), {c.board, c.offer, 40});
    e.settings().set("HIGHSCORE", 300);
    e.loadScene(kGameSceneName);
    if (!c.atStartUp) {
      e.step();
      ASSERT_TRUE(test::click(e, "PlayButton"));
    } else {
      e.step();
    }
    EXPECT_EQ(test::HeadlessEngine::loggedCount("ERROR IN THE SAVED CONFIGURATION, RELOADING"), 1);
    EXPECT_EQ(e.settings().get("LOAD_GAME_STATE", -1), 0);
    e.step(2);
    const TamrixGameManager& m = *TamrixGameManager::instance;
    EXPECT_EQ(m.gameState, GS::menu);
    EXPECT_NE(e.findObject("MainMenuGUI"), nullptr);
    EXPECT_EQ(e.findObject("InGameGUI"), nullptr);
    int filled = 0;
    for (const auto& cell : Grid::instance->gridPieces) filled += cell->isFilled;
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(ScoreHandler::instance->highScore, 300);  // nothing else lost

    ASSERT_TRUE(test::click(e, "PlayButton"));
    EXPECT_EQ(TamrixGameManager::instance->gameState, GS::game);
    EXPECT_EQ(ScoreHandler::instance->score, 0);
    EXPECT_EQ(e.settings().get("LOAD_GAME_STATE", 0), 1);
    EXPECT_EQ(e.settings().get("LAST_GRID_STATE", ""), boardString({}));
    EXPECT_EQ(e.settings().get("LAST_SCORE", -1), 0);
    int offered = 0;
    for (const auto& p : TetrimoSpawner::instance->spawnedTetrimos) offered += static_cast<bool>(p);
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(test::HeadlessEngine::loggedCount("ERROR IN THE SAVED CONFIGURATION, RELOADING"), 1);
  }
}

// A save from between a placement and its refill leaves spawn points empty (a damaged offer
// may leave all three empty): the restore keeps the board and the score and fills them (the kept pieces close up towards point 0, the new ones glide in), saves, and
// every later refill keeps three pieces on offer.
TEST(GameManagerRestoreWithEmptySpawnPoints, FillsThemAndEveryLaterRefillKeepsThree) {
  struct Case {
    const char* offer;
    std::vector<std::string> kept;  // the restored pieces, closed up from point 0
    bool atStartUp;
  };
  const Case cases[] = {
      {"Dot1,null,Bar3H", {"Dot1", "Bar3H"}, true},
      {"Dot1,null,null", {"Dot1"}, true},
      {"null,null,Square4", {"Square4"}, true},
      {"Bar2V,null,Dot1", {"Bar2V", "Dot1"}, false},
      {"null,null,Dot1", {"Dot1"}, false},
      {"null,null,null", {}, true},
      {"null,null,null", {}, false},
      {"Nope,../x,", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer) + (c.atStartUp ? " at start-up" : " on play"));
    test::HeadlessEngine h;
    TamrixGameManager::firstStart = !c.atStartUp;
    registerGameScenes(h.engine().scenes());
    const std::string board = boardString({{0, "Bar2H"}, {1, "Bar2H"}, {99, "Dot1"}});
    test::storeSavedGame(h.settings(), {board, c.offer, 21});
    h.loadScene(kGameSceneName);
    h.step();
    if (!c.atStartUp) {
      ASSERT_TRUE(test::click(h, "PlayButton"));
    }
    TetrimoSpawner& spawner = *TetrimoSpawner::instance;
    ASSERT_EQ(TamrixGameManager::instance->gameState, GS::game);
    EXPECT_EQ(GameStateSerializer::SerializeGridState(*Grid::instance), board);
    EXPECT_EQ(ScoreHandler::instance->score, 21);
    for (std::size_t i = 0; i < spawner.spawnedTetrimos.size(); ++i) {
      const Tetrimo* p = spawner.spawnedTetrimos[i].get();
      ASSERT_TRUE(p) << "spawn point " << i << " left empty";
      if (i < c.kept.size()) {
        EXPECT_EQ(p->sceneObject().name(), c.kept[i]) << i;
      } else {
        EXPECT_GT(p->transform().position().x, p->originalSpawnPos.x) << "new piece " << i << " glides in";
      }
    }
    h.stepSeconds(0.5);
    EXPECT_TRUE(test::HeadlessEngine::logged("GAME CAN CONTINUE"));
    std::string offer;
    for (const auto& p : spawner.spawnedTetrimos) {
      ASSERT_TRUE(p);
      EXPECT_EQ(p->transform().position(), p->originalSpawnPos);
      offer += (offer.empty() ? "" : ",") + p->sceneObject().name();
    }
    EXPECT_EQ(h.settings().get("LAST_SPAWNER_STATE", ""), offer) << "saved with the filled offer";
    EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", 0), 1);

    for (int move = 0; move < 3; ++move) {
      ASSERT_TRUE(test::placeOnePiece(h)) << "move " << move;
      h.stepSeconds(0.5);
      int offered = 0;
      for (const auto& p : spawner.spawnedTetrimos) offered += static_cast<bool>(p);
      EXPECT_EQ(offered, 3) << "after move " << move;
    }
    EXPECT_EQ(TamrixGameManager::instance->gameState, GS::game);
  }
}

TEST(GameManagerRestoreWithEmptySpawnPoints, NoMoveLeftAfterTheFillEndsTheGame) {
  test::HeadlessEngine h;
  TamrixGameManager::firstStart = false;
  registerGameScenes(h.engine().scenes());
  std::vector<std::pair<int, std::string>> all;
  for (int i = 0; i < kCells; ++i) all.push_back({i, "Dot1"});
  test::storeSavedGame(h.settings(), {boardString(all), "Dot1,null,null", 5});
  h.loadScene(kGameSceneName);
  h.step();
  ASSERT_EQ(TamrixGameManager::instance->gameState, GS::game) << "decided only once the new pieces arrive";
  h.stepSeconds(0.5);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GS::gameover);
  EXPECT_TRUE(test::HeadlessEngine::logged("GAME OVER"));
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", -1), 0);
}

TEST_F(GameManagerStartup, BackgroundSavesNothingAndTheGameGoesOnOnReturn) {
  start();
  ASSERT_TRUE(test::click(h, "PlayButton"));
  h.step(30);
  std::vector<std::string> before;
  for (const char* key : kRunKeys) before.push_back(stored(key));
  // A change the game has not saved (a filled cell) must not be written by the pause.
  Grid::instance->gridPieces[55]->SetFilled(true);
  Grid::instance->gridPieces[55]->SetTetrimoThatFillsMe("Dot1");
  const auto offer = offerNames();

  h.engine().setApplicationPaused(true);
  h.step(5);
  for (std::size_t i = 0; i < std::size(kRunKeys); ++i) EXPECT_EQ(stored(kRunKeys[i]), before[i]) << kRunKeys[i];
  h.engine().setApplicationPaused(false);
  h.step(5);
  EXPECT_EQ(manager().gameState, GS::game);
  EXPECT_TRUE(shown("InGameGUI"));
  EXPECT_EQ(offerNames(), offer);
  EXPECT_TRUE(Grid::instance->gridPieces[55]->isFilled);
  EXPECT_EQ(h.settings().get("LAST_GRID_STATE", ""), boardString({}));
}

}  // namespace
}  // namespace tamrix
