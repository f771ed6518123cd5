/*
 * Forwards each static settings call to the store of the engine that is current at that moment,
 * and keeps no state of its own.
 */
#include "platform/settings/settings.h"

#include "platform/engine/engine.h"
#include "platform/settings/settings_store.h"

namespace tamrix {
namespace {
// Asked for afresh on each call rather than cached, so no reference to one engine's store outlives
// that call here.
SettingsStore& store() { return Engine::current().settings(); }
}  // namespace

bool Settings::has(const std::string& key) { return store().has(key); }
int Settings::get(const std::string& key, int def) { return store().get(key, def); }
float Settings::get(const std::string& key, float def) { return store().get(key, def); }
std::string Settings::get(const std::string& key, const std::string& def) { return store().get(key, def); }
// Goes to the store's own const char* overload, which turns a null default into an empty string.
std::string Settings::get(const std::string& key, const char* def) { return store().get(key, def); }
void Settings::set(const std::string& key, int v) { store().set(key, v); }
void Settings::set(const std::string& key, float v) { store().set(key, v); }
void Settings::set(const std::string& key, const std::string& v) { store().set(key, v); }
void Settings::set(const std::string& key, const char* v) { store().set(key, v); }
void Settings::remove(const std::string& key) { store().remove(key); }

}  // namespace tamrix
