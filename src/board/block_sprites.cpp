#include "board/block_sprites.h"

#include <memory>
#include <unordered_map>

#include "board/skin_preview.h"
#include "platform/log/log.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "rules/tetrimo_template_data.h"

namespace tamrix {
namespace {

constexpr const char* kDefaultFolder = "sprites";
constexpr const char* kSkinsFolder = "skins/";

std::string& currentSkin() {
  static std::string skin = BlockSkins::kDefault;
  return skin;
}

// Name -> the one sprite every renderer of that block shares.
std::unordered_map<std::string, std::shared_ptr<Sprite>>& live() {
  static std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
  return sprites;
}

bool isDefault(const std::string& skin) { return skin.empty() || skin == BlockSkins::kDefault; }

enum class OtherSkins { here, away, failed };
OtherSkins& otherSkins() {
  static OtherSkins state = OtherSkins::here;
  return state;
}

// Repaints a live sprite from the current skin. Looked up on every hand-out: the loader's
// cache makes that cheap, and a changed assets root or a cleared cache is followed.
void repaint(Sprite& target, const std::string& name) {
  const SpritePtr src = BlockSkins::skinSprite(currentSkin(), name);
  if (target.image == src->image) return;
  target.image = src->image;
  target.pixelsPerUnit = src->pixelsPerUnit;
  target.pivot = src->pivot;
}

void repaintAll() {
  for (auto& [name, sprite] : live()) repaint(*sprite, name);
}

}  // namespace

SpritePtr BlockSkins::skinSprite(const std::string& skin, const std::string& name) {
  // Art that is away is not looked for: the loader would remember it as missing.
  if (hasArt(skin) && !isDefault(skin)) {
    // Only names the default art has are skinned: a skin may never add a name of its own.
    SpritePtr plain = Resources::loadSprite(kDefaultFolder, name);
    if (!plain->isValid()) return plain;
    const SpritePtr skinned = Resources::loadSprite(kSkinsFolder + skin, name);
    return skinned->isValid() ? skinned : plain;
  }
  return Resources::loadSprite(kDefaultFolder, name);
}

void BlockSkins::use(const std::string& skin) {
  currentSkin() = isDefault(skin) ? std::string(kDefault) : skin;
  repaintAll();
}

const std::string& BlockSkins::current() { return currentSkin(); }

const std::string& BlockSkins::drawn() {
  static const std::string plain = kDefault;
  return hasArt(currentSkin()) ? currentSkin() : plain;
}

void BlockSkins::awaitOtherSkins() { otherSkins() = OtherSkins::away; }

void BlockSkins::otherSkinsArrived() {
  if (otherSkins() == OtherSkins::here) return;
  otherSkins() = OtherSkins::here;
  repaintAll();
  SkinPreviews::artArrived();
}

void BlockSkins::otherSkinsFailed(const std::string& why) {
  if (otherSkins() != OtherSkins::away) return;
  otherSkins() = OtherSkins::failed;
  logLine("block skins not loaded, the default skin is drawn: " + why);
}

bool BlockSkins::hasArt(const std::string& skin) { return isDefault(skin) || otherSkins() == OtherSkins::here; }

bool BlockSkins::awaitingArt(const std::string& skin) { return !isDefault(skin) && otherSkins() == OtherSkins::away; }

std::string templateBlockSpriteName(const std::string& templateName) {
  // Keyed by the assets folder too: tests switch between the game's and fixture assets.
  static std::unordered_map<std::string, std::string> known;
  const std::string key = Resources::root() + "\n" + templateName;
  if (const auto it = known.find(key); it != known.end()) return it->second;
  const TextAsset text = Resources::loadText("Tetrimos/" + templateName + ".json");
  const TetrimoTemplateParse parsed = text.isValid() ? parseTetrimoTemplate(text.text) : TetrimoTemplateParse{};
  return known[key] = parsed.ok ? parsed.data.sprite : kBlockSpriteName;
}

SpritePtr loadBoardSprite(const std::string& name) {
  auto& sprites = live();
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    it = sprites.emplace(name, std::move(s)).first;
  }
  repaint(*it->second, name);
  return it->second;
}

}  // namespace tamrix
