#pragma once
// Settings: static access to the running engine's settings store, as game code reaches it.
#include <string>

namespace tamrix {

class Settings {
 public:
  static bool has(const std::string& key);
  static int get(const std::string& key, int def);
  static float get(const std::string& key, float def);
  static std::string get(const std::string& key, const std::string& def);
  static std::string get(const std::string& key, const char* def);
  static void set(const std::string& key, int v);
  static void set(const std::string& key, float v);
  static void set(const std::string& key, const std::string& v);
  static void set(const std::string& key, const char* v);
  static void remove(const std::string& key);

  // A scratch layer over the store: while it is on, writes stay in memory and reads see them
  // first; ending it drops them, so what the game did meanwhile (a replay watched) leaves
  // nothing stored.
  static void beginScratch();
  static void endScratch();
  static bool scratch();
  // The folder the store keeps its file in (the game's data folder).
  static std::string directory();
};

}  // namespace tamrix
