/*
 * Saves a shared picture as a numbered PNG in a subfolder of the settings folder and reports the
 * result as one line for the screen. Each step that fails returns early through failed(), and the
 * provider sits in a slot that setShareTarget() can refill.
 */
#include "platform/services/share_target.h"

#include <filesystem>

#include "platform/core/replace_file.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/services/service_slot.h"
#include "platform/services/services.h"
#include "platform/settings/settings_store.h"

namespace tamrix {
namespace {

namespace fs = std::filesystem;

ServiceSlot<ShareTarget, FolderShareTarget>& slot() {
  static ServiceSlot<ShareTarget, FolderShareTarget> s;
  return s;
}

// The exact reason goes to the log; the player sees only a general note.
ShareResult failed(const std::string& why) {
  logLine("share: " + why);
  return {false, "Could not save the picture"};
}

}  // namespace

ShareResult FolderShareTarget::sharePng(const std::string& baseName, const std::vector<std::uint8_t>& png) {
  if (png.empty()) return failed("no picture to save");
  const fs::path dir = fs::path(Engine::current().settings().directory()) / kFolder;
  std::error_code ec;
  // A folder that already exists is not an error here.
  fs::create_directories(dir, ec);
  if (ec) return failed("cannot create " + dir.string() + " (" + ec.message() + ")");
  fs::path file;
  // With base "pic" and pic-1.png and pic-2.png present, the loop stops at pic-3.png, so earlier
  // pictures are kept.
  for (int n = 1;; ++n) {
    file = dir / (baseName + "-" + std::to_string(n) + ".png");
    if (!fs::exists(file, ec)) break;
  }
  if (!replaceFile(file.string(), png.data(), png.size())) return failed("cannot write " + file.string());
  return {true, "Saved to " + file.string()};
}

ShareTarget& Services::share() { return slot().get(); }

void setShareTarget(std::unique_ptr<ShareTarget> target) { slot().set(std::move(target)); }

}  // namespace tamrix
