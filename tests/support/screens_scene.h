#pragma once
// The game's screens over a score keeper and a game manager, without board or pieces: the
// scene the screen tests play in. buildScreens() registers it as "Game" (a reload builds
// it again and counts the builds) and steps one frame.
#include <gtest/gtest.h>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene.h"
#include "scene_builders/game_screens.h"
#include "support/headless_engine.h"

namespace tamrix::test {

class ScreensTest : public ::testing::Test {
 protected:
  void buildScreens() {
    h.buildScene("Game", [this](Scene& s) {
      ++builds;
      s.createObject("ScoreHandler").addComponent<ScoreHandler>();
      s.createObject("GameManager").addComponent<TamrixGameManager>();
      buildGameScreens(s, refs);
    });
    h.step();
  }
  TamrixGameManager& manager() { return *TamrixGameManager::instance; }

  HeadlessEngine h;
  GameScreensRefs refs;
  int builds = 0;
};

}  // namespace tamrix::test
