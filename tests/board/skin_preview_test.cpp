// The shop's skin previews: composed in the game from the card and each skin's block images,
// pixel for pixel the pictures the art tool drew; a missing image is logged and left out;
// nothing is made before the shop asks; art that comes late (the browser's later download)
// shows as soon as it is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/block_sprites.h"
#include "board/skin_preview.h"
#include "platform/render/image_codec.h"
#include "platform/resources/resources.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// The image in an assets file, decoded here (not through the sprite cache).
PixelImage decoded(const std::string& relative) {
  std::ifstream in(Resources::resolve(relative), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  PixelImage img;
  EXPECT_TRUE(imageCodec().decode(bytes.data(), bytes.size(), img)) << relative;
  return img;
}

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

// FNV-1a of the RGBA bytes of the pictures the art tool drew for the shop (tools/make_sprites.py
// before the game composed them itself): each composed preview must be those exact pixels.
TEST(SkinPreview, EveryComposedPreviewIsTheArtToolsPicture) {
  test::HeadlessEngine h;
  const struct {
    const char* skin;
    std::uint64_t pixels;
  } cases[] = {
      {"classic", 0xbdf4cb2cff45b676ull}, {"symbols", 0x7a4d59ecc94ccb4full}, {"contrast", 0x1b5f8297eb4b4424ull},
      {"candy", 0xfd87cb614b7a2fe0ull},   {"neon", 0x3810aebdf56b76ceull},    {"stone", 0x2ea7c24c56d25ec9ull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    const PixelImage made = composeSkinPreview(c.skin);
    ASSERT_EQ(made.width, SkinPreviews::kPixels);
    ASSERT_EQ(made.height, SkinPreviews::kPixels);
    EXPECT_EQ(fnv1a(made.rgba), c.pixels);
  }
}

// Cells of the 3 x 3 block grid: a quarter of the card each, centred.
constexpr int kCell = SkinPreviews::kPixels / 4;
constexpr int kMargin = (SkinPreviews::kPixels - 3 * kCell) / 2;
bool inBlockGrid(int x, int y) {
  return x >= kMargin && y >= kMargin && x < kMargin + 3 * kCell && y < kMargin + 3 * kCell;
}

TEST(SkinPreview, OffTheBlocksItIsTheCardAndOnAnOpaqueBlockPixelTheBlocksPixel) {
  test::HeadlessEngine h;
  const PixelImage card = decoded("skins/preview_card.png");
  const PixelImage made = composeSkinPreview("contrast");
  ASSERT_EQ(made.width, card.width);
  int outside = 0;
  for (int y = 0; y < card.height; ++y)
    for (int x = 0; x < card.width; ++x)
      if (!inBlockGrid(x, y)) {
        ASSERT_EQ(made.pixel(x, y), card.pixel(x, y)) << x << "," << y;
        ++outside;
      }
  EXPECT_GT(outside, 0);
  // The middle cell holds the vermillion block, its centre fully opaque; nearest sampling
  // takes the source pixel x * 96 / 90.
  const PixelImage block = decoded("skins/contrast/block_vermillion.png");
  for (const int at : {10, 45, 80}) {
    const int sx = at * block.width / kCell;
    ASSERT_EQ(block.pixel(sx, sx) & 0xff, 0xffu);
    EXPECT_EQ(made.pixel(kMargin + kCell + at, kMargin + kCell + at), block.pixel(sx, sx));
  }
  EXPECT_TRUE(composeSkinPreview("contrast", false).rgba == card.rgba) << "the bare card";
}

// A skin folder of a test assets root holding only some of the blocks.
struct PartialSkin {
  test::TempDir root;
  std::string previous = Resources::root();
  PartialSkin() {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(root.path()) / "skins" / "half");
    fs::copy_file(Resources::resolve("skins/preview_card.png"), fs::path(root.path()) / "skins/preview_card.png");
    for (const char* colour : {"orange", "skyblue", "yellow"})
      fs::copy_file(Resources::resolve(std::string("skins/candy/block_") + colour + ".png"),
                    fs::path(root.path()) / "skins/half" / (std::string("block_") + colour + ".png"));
    Resources::setRoot(root.path());
  }
  ~PartialSkin() { Resources::setRoot(previous); }
};

TEST(SkinPreview, AMissingBlockImageIsLoggedAndLeavesTheCardInItsPlace) {
  test::HeadlessEngine h;
  const PixelImage full = composeSkinPreview("candy");
  PartialSkin assets;
  const PixelImage card = decoded("skins/preview_card.png");
  const PixelImage made = composeSkinPreview("half");
  ASSERT_EQ(made.width, SkinPreviews::kPixels);
  const std::string missing = Resources::resolve("skins/half/block_green.png");
  EXPECT_TRUE(test::HeadlessEngine::logged("resource not found: " + missing));
  // The green block's cell (right column, middle row) shows the card; the orange one's
  // (left column, top row) shows candy's block as a full candy preview does.
  const int mid = kCell / 2;
  EXPECT_EQ(made.pixel(kMargin + 2 * kCell + mid, kMargin + kCell + mid),
            card.pixel(kMargin + 2 * kCell + mid, kMargin + kCell + mid));
  EXPECT_EQ(made.pixel(kMargin + mid, kMargin + mid), full.pixel(kMargin + mid, kMargin + mid));
}

TEST(SkinPreview, WithoutTheCardTheBlocksStandOnTransparency) {
  test::HeadlessEngine h;
  PartialSkin assets;
  std::filesystem::remove(Resources::resolve("skins/preview_card.png"));
  const PixelImage made = composeSkinPreview("half");
  ASSERT_EQ(made.width, SkinPreviews::kPixels);
  EXPECT_TRUE(test::HeadlessEngine::logged("resource not found: " + Resources::resolve("skins/preview_card.png")));
  EXPECT_EQ(made.pixel(2, 2), 0u);
  EXPECT_EQ(made.pixel(kMargin + kCell / 2, kMargin + kCell / 2) & 0xff, 0xffu) << "the orange block";
}

TEST(SkinPreview, NothingIsComposedBeforeTheShopAsksAndLateArtShowsWhenItArrives) {
  test::HeadlessEngine h;
  const SpritePtr stone = SkinPreviews::sprite("stone");
  const SpritePtr classic = SkinPreviews::sprite("classic");
  EXPECT_EQ(SkinPreviews::sprite("stone"), stone) << "one live preview per skin";
  EXPECT_FALSE(stone->image->hasPixels()) << "not composed when handed out";
  EXPECT_FLOAT_EQ(stone->worldSize().x, 1.2f) << "but already its size, for the layout";

  BlockSkins::awaitOtherSkins();
  SkinPreviews::composeAll();
  EXPECT_TRUE(classic->image->rgba == composeSkinPreview("classic").rgba) << "the default's art is always here";
  EXPECT_TRUE(stone->image->rgba == composeSkinPreview("stone", false).rgba)
      << "the bare card while stone's art is away";
  const auto classicImage = classic->image;

  BlockSkins::otherSkinsArrived();
  EXPECT_TRUE(stone->image->rgba == composeSkinPreview("stone").rgba);
  EXPECT_EQ(classic->image, classicImage) << "a finished preview is not made again";
}

TEST(BlockSkinArt, ASkinChosenWhileItsArtIsAwayIsDrawnWhenItArrives) {
  test::HeadlessEngine h;
  const SpritePtr block = loadBoardSprite("block_blue");
  const auto plain = BlockSkins::skinSprite(BlockSkins::kDefault, "block_blue")->image;
  BlockSkins::awaitOtherSkins();
  EXPECT_TRUE(BlockSkins::awaitingArt("neon"));
  EXPECT_FALSE(BlockSkins::awaitingArt(BlockSkins::kDefault));
  BlockSkins::use("neon");
  EXPECT_EQ(BlockSkins::current(), "neon");
  EXPECT_EQ(BlockSkins::drawn(), BlockSkins::kDefault);
  EXPECT_EQ(block->image, plain);
  EXPECT_FALSE(test::HeadlessEngine::logged("sprite not found: " + Resources::resolve("skins/neon/block_blue.png")))
      << "art that is away is not looked for";

  BlockSkins::otherSkinsArrived();
  EXPECT_EQ(BlockSkins::drawn(), "neon");
  EXPECT_EQ(block->image, BlockSkins::skinSprite("neon", "block_blue")->image);
  EXPECT_NE(block->image, plain);
}

TEST(BlockSkinArt, AFailedFetchIsLoggedAndKeepsTheDefaultArtAndTheChoice) {
  test::HeadlessEngine h;
  const SpritePtr block = loadBoardSprite("block_green");
  const auto plain = block->image;
  BlockSkins::awaitOtherSkins();
  BlockSkins::use("stone");
  BlockSkins::otherSkinsFailed("HTTP 404");
  EXPECT_TRUE(test::HeadlessEngine::logged("block skins not loaded, the default skin is drawn: HTTP 404"));
  EXPECT_FALSE(BlockSkins::awaitingArt("stone")) << "nothing more to wait for";
  EXPECT_EQ(BlockSkins::current(), "stone");
  EXPECT_EQ(BlockSkins::drawn(), BlockSkins::kDefault);
  EXPECT_EQ(block->image, plain);
  const SpritePtr preview = SkinPreviews::sprite("neon");  // one no other test here composes
  SkinPreviews::composeAll();
  EXPECT_TRUE(preview->image->rgba == composeSkinPreview("neon", false).rgba) << "the bare card";
}

}  // namespace
}  // namespace tamrix
