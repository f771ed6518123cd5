/*
 * Fills in the sticker's picture and texts before its camera draws it; each setter does nothing
 * when its reference is unset.
 */
#include "services/share_sticker.h"

#include <string>

#include "platform/render/camera.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace tamrix {

void ShareSticker::remap(const CloneMap& map) { map.remap(imagePlaceholder, screenshotCamera, scoreText, dateText); }

void ShareSticker::ReplacePlaceholder(std::shared_ptr<PixelImage> texture) {
  if (imagePlaceholder) imagePlaceholder->texture = std::move(texture);
}

void ShareSticker::SetScore(int score) {
  if (scoreText) scoreText->text = std::to_string(score);
}

}  // namespace tamrix

namespace tamrix {

void ShareSticker::SetDailyDate(const std::string& date) {
  // An empty date clears the text, so a classic game does not show the previous daily's line.
  if (dateText) dateText->text = date.empty() ? "" : "Daily " + date;
}

}  // namespace tamrix
