#pragma once
// ShareSticker: the decorated share picture (the board picture in a frame with the score
// and the game's name), a camera canvas drawn by its own camera into its own target.
// Inactive except while it is captured.
#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Camera;
class RawImage;
class Text;

class ShareSticker : public ComponentOf<ShareSticker> {
 public:
  Ref<RawImage> imagePlaceholder;  // receives the board picture
  Ref<Camera> screenshotCamera;    // renders the sticker into its target
  Ref<Text> scoreText;             // the final score on the sticker
  Ref<Text> dateText;              // "Daily <date>" on a daily's sticker, empty otherwise

  void remap(const CloneMap& map) override;

  void ReplacePlaceholder(std::shared_ptr<PixelImage> texture);
  void SetScore(int score);
  // The daily's date ("" for a classic game).
  void SetDailyDate(const std::string& date);
};

}  // namespace tamrix
