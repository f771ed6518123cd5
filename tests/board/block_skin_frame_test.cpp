// A skin chosen after the blocks are on screen: every shared block sprite draws in it at
// once, and the textures made for the old skin do not linger in the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "board/block_sprites.h"
#include "platform/core/scope_exit.h"
#include "platform/render/camera.h"
#include "platform/render/image_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

// The middle pixel of the sprite's own image, decoded without drawing it: the value the frame must
// show where that block stands.
std::uint32_t centreOf(const SpritePtr& sprite) {
  const PixelImage px = pixelsOf(*sprite->image);
  return px.pixel(px.width / 2, px.height / 2);
}

TEST(BlockSkinFrames, ASkinChosenAfterTheBlocksAreDrawnRepaintsEveryBlock) {
  HarnessOptions options;
  options.video = true;
  HeadlessEngine h(options);
  // The chosen skin is static state that outlives this harness, so it is put back on every way
  // out. Declared after h, the guard runs while the engine still exists.
  const ScopeExit restore([] { BlockSkins::use(BlockSkins::kDefault); });
  const char* names[] = {kBlockSpriteName, kLitBlockSpriteName};
  const Vec2 places[] = {{-1.5f, 0}, {1.5f, 0}};
  h.buildScene("s", [&](Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>();
    for (int i = 0; i < 2; ++i) {
      auto& o = s.createObject(names[i]);
      o.transform().setLocalPosition(places[i]);
      o.addComponent<SpriteRenderer>().sprite = loadBoardSprite(names[i]);
    }
  });
  // Reads the latest frame at the block's position, cut to whole pixels, so a step must come
  // between a skin change and this call.
  auto drawn = [&](int i) {
    const Vec2 p = h.worldToScreen(places[i]);
    return h.frame().pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The way back to the default catches neon textures left in the frame, which one change alone
  // would not show.
  for (const char* skin : {BlockSkins::kDefault, "neon", BlockSkins::kDefault}) {
    BlockSkins::use(skin);
    h.step();
    for (int i = 0; i < 2; ++i) {
      const std::uint32_t own = centreOf(BlockSkins::skinSprite(skin, names[i]));
      EXPECT_EQ(drawn(i), own) << skin << " " << names[i];
      // If both skins had the same centre pixel, a stale frame would pass the check above. The
      // default is skipped, as it would be compared with itself.
      if (std::string(skin) != BlockSkins::kDefault) {
        EXPECT_NE(own, centreOf(BlockSkins::skinSprite(BlockSkins::kDefault, names[i]))) << names[i];
      }
    }
  }
}

}  // namespace
}  // namespace tamrix::test
