#pragma once
// Session: the values that live for the whole run of the application and survive reloads
// of the game scene, plus the one mode every subsystem may ask about. The owning classes
// keep their names for them as references into this one place, so a test resets them all
// with Session::reset().
#include <string>

namespace tamrix {

struct Session {
  static inline bool audioEnabled = true;      // SoundsManager::audioEnabled
  static inline bool firstStart = false;       // TamrixGameManager::firstStart
  static inline int touchId = -1;              // InputHandler::touch_Id
  // TutorialManager::isShowingTutorial. Lower subsystems (the placement test, the
  // spawner, the game manager) read it here without depending on the tutorial.
  static inline bool isShowingTutorial = false;
  // A kept replay the player asked to watch: the next game scene plays it (and clears this).
  static inline std::string replayToWatch;

  // Back to the values of a fresh start of the application.
  static void reset() {
    audioEnabled = true;
    firstStart = false;
    touchId = -1;
    isShowingTutorial = false;
    replayToWatch.clear();
  }
};

}  // namespace tamrix
