#pragma once
// Resources: files under the assets folder, found by relative name, and the one family of
// asset loaders (text, sprites, sound clips). A missing or unsafe name logs its path and
// yields an invalid object, never a crash.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tamrix {

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;
class AudioClip;

struct TextAsset {
  std::string path;  // as asked for
  std::string text;
  bool valid = false;
  bool isValid() const { return valid; }
};

class Resources {
 public:
  // TAMRIX_ASSETS_DIR wins; then <basePath>/assets (a build tree); then
  // <basePath>/../share/tamrix (an installed tree, wherever it was moved); then the source
  // tree's assets.
  static void initRoot(const std::string& basePath);
  static void setRoot(std::string root);
  static const std::string& root();

  // The file path for a relative name, or "" when the name could escape the assets folder
  // (absolute, "..", empty segments, backslashes, NUL).
  static std::string resolve(const std::string& relative);
  // A file over maxBytes is refused unread (logged, invalid): assets are small, and a huge
  // one must not stall start-up.
  static TextAsset loadText(const std::string& relative, std::size_t maxBytes = kMaxTextBytes);
  static constexpr std::size_t kMaxTextBytes = 1u << 20;
  // assets/sprites/<name>.png, with an optional <name>.json beside it:
  //   {"pixelsPerUnit": 100, "pivot": [0.5, 0.5]}
  // Cached by file path; a missing or undecodable sprite logs "sprite not found: <path>"
  // once and gives an invalid sprite (isValid() == false).
  static SpritePtr loadSprite(const std::string& name);
  // The same from another assets folder: loadSprite("ui", "icon_play") reads
  // assets/ui/icon_play.png (and its .json).
  static SpritePtr loadSprite(const std::string& folder, const std::string& name);
  static void clearSpriteCache();
  // The file of a loaded sprite was replaced by one of the same size (art that comes after
  // start-up, in place of a blank of its size): whatever draws the sprite shows the new file
  // from the next frame. A sprite not loaded yet reads the new file when first asked for.
  static void reloadSprite(const std::string& folder, const std::string& name);
  // Drops the loaded sprites nothing else holds (their textures go with them): called once a
  // new scene is built, so the art of the scene that went is freed. A sprite needed again
  // loads again from its file. Sprites that did not load stay, so they are logged once.
  static void releaseUnusedSprites();
  // "click" → assets/sounds/click.wav, then .ogg. Copies of a clip share one load.
  static AudioClip loadClip(const std::string& name);
  // Run-wide: sound files come after start (the browser's later file). Until the call with
  // false, a missing clip is not logged but waits for its file (AudioClip::arrive).
  static void awaitClips(bool awaited);
  // File names in a folder, in byte order, without the extension (when one is given, only
  // files with it). A missing folder logs and gives an empty list.
  static std::vector<std::string> list(const std::string& folder, const std::string& extension = "");
};

}  // namespace tamrix
