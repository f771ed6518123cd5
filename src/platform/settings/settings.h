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
};

}  // namespace tamrix
