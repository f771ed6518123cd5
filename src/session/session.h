#pragma once
// Session: the values that live for the whole run of the application and survive reloads
// of the game scene. The owning classes keep their names for them as references into this
// one place, so a test resets them all with Session::reset(). Whether the tutorial shows is
// the tutorial's own (TutorialManager::isShowingTutorial): folders below it are handed its
// rule through the hooks the scene connects.
#include <string>

namespace tamrix {

struct Session {
  static inline bool audioEnabled = true;  // SoundsManager::audioEnabled
  static inline bool firstStart = false;   // TamrixGameManager::firstStart
  static inline int touchId = -1;          // InputHandler::touch_Id
  // A kept replay the player asked to watch: the next game scene plays it (and clears this).
  static inline std::string replayToWatch;

  // Back to the values of a fresh start of the application.
  static void reset() {
    audioEnabled = true;
    firstStart = false;
    touchId = -1;
    replayToWatch.clear();
  }
};

}  // namespace tamrix
