#pragma once
// A saved game as the serializer stores it, under the serializer's own keys: tests seed a
// store with one and read one back.
#include <string>

#include "flow/game_state_serializer.h"
#include "platform/settings/settings_store.h"

namespace tamrix::test {

struct SavedGame {
  std::string board = "0";     // board string
  std::string offer = "null";  // offer string
  int score = 0;
  bool marked = true;  // to be resumed
};

inline void storeSavedGame(SettingsStore& settings, const SavedGame& g) {
  settings.set(GameStateSerializer::serializedGridStatePrefString, g.board);
  settings.set(GameStateSerializer::serializedSpawnerStatePrefString, g.offer);
  settings.set(GameStateSerializer::serializedCurrentScoreStatePrefString, g.score);
  settings.set(GameStateSerializer::hasToResumeGameStatePrefString, g.marked ? 1 : 0);
}

// What is stored; absent values read as the stored defaults, an absent score as -1.
inline SavedGame storedSavedGame(const SettingsStore& settings) {
  SavedGame g;
  g.board = settings.get(GameStateSerializer::serializedGridStatePrefString, std::string("0"));
  g.offer = settings.get(GameStateSerializer::serializedSpawnerStatePrefString, std::string("null"));
  g.score = settings.get(GameStateSerializer::serializedCurrentScoreStatePrefString, -1);
  g.marked = settings.get(GameStateSerializer::hasToResumeGameStatePrefString, 0) == 1;
  return g;
}

}  // namespace tamrix::test
