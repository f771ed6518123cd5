/*
 * Adds a banner and a set of coloured blocks to a panel, all centred on one point, and hands them
 * to a NewBestCelebration component on that panel. The banner and the blocks start inactive, so
 * building them shows nothing. The title stays the caller's object; the component is only pointed
 * at it.
 */
#include "scene_builders/new_best_setup.h"

#include <string>

#include "board/block_sprites.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene_builders/screen_kit.h"
#include "screens/new_best_celebration.h"

namespace tamrix {
namespace {

constexpr Vec2 kBannerSize{460, 110};
constexpr Vec2 kStarAt{-170, 0};
constexpr Vec2 kStarSize{88, 88};
// The caption spans x -120 to 200, which leaves 6 units after the star, whose right edge is at
// -170 + 44 = -126.
constexpr Vec2 kBannerCaptionAt{40, 0};
constexpr Vec2 kBannerCaptionSize{320, 90};
constexpr const char* kCaption = "New best!";
constexpr int kBurstBlocks = 14;
constexpr float kBlockSide = 34;
// The burst in the pieces' colours.
constexpr const char* kBlockSprites[] = {"block_orange", "block_skyblue",    "block_green", "block_yellow",
                                         "block_blue",   "block_vermillion", "block_purple"};

}  // namespace

using namespace screen_kit;

NewBestCelebration& buildNewBestCelebration(SceneObject& panel, SceneObject& title, Vec2 at) {
  NewBestCelebration& c = panel.addComponent<NewBestCelebration>();
  RectTransform& banner = widget(panel, "NewBestBanner", at, kBannerSize);
  banner.sceneObject().addComponent<CanvasGroup>();
  // Art over the panel must let presses through; label() already does so for its text.
  image(banner.sceneObject(), "panel_small").raycastTarget = false;
  image(widget(banner.sceneObject(), "Star", kStarAt, kStarSize).sceneObject(), "best_star").raycastTarget = false;
  label(banner.sceneObject(), "Label", kBannerCaptionAt, kBannerCaptionSize, kCaption, kTitleSize - 8, kAccent, true);
  banner.sceneObject().setActive(false);
  c.banner = &banner;
  c.title = &title;
  for (int i = 0; i < kBurstBlocks; ++i) {
    RectTransform& block = widget(panel, "NewBestBlock", at, {kBlockSide, kBlockSide});
    block.sceneObject().addComponent<CanvasGroup>();
    Image& art = block.sceneObject().addComponent<Image>();
    // The index wraps round the seven sprites: block 7 is orange again, so 14 blocks give two of
    // each colour.
    art.sprite = loadBoardSprite(kBlockSprites[static_cast<std::size_t>(i) % std::size(kBlockSprites)]);
    art.raycastTarget = false;
    block.sceneObject().setActive(false);
    c.particles.emplace_back(&block);
  }
  return c;
}

}  // namespace tamrix
