// The share picture of a finished game: the board camera's picture shows the board and no
// UI, the sticker holds it, the share button writes it as a numbered PNG in the player's
// data folder and says so, the fuller game-over screen previews it, and a capture stopped
// midway leaves no capture camera on; a daily's sticker carries its date.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/camera.h"
#include "platform/render/image_codec.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "scene_builders/game_scene.h"
#include "screens/game_over_gui.h"
#include "screens/gui_manager.h"
#include "screens/share_button.h"
#include "services/screenshot_share_manager.h"
#include "services/share_sticker.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

bool near(std::uint32_t a, std::uint32_t b, int tol) {
  for (int s = 8; s < 32; s += 8)
    if (std::abs(static_cast<int>((a >> s) & 0xff) - static_cast<int>((b >> s) & 0xff)) > tol) return false;
  return true;
}

class SharePicture : public ::testing::Test {
 protected:
  static HarnessOptions video() {
    HarnessOptions o;
    o.video = true;
    return o;
  }
  void SetUp() override {
    h.buildScene(kGameSceneName, buildGameScene);
    h.step(2);
    manager = ScreenshotShareManager::instance.get();
    ASSERT_NE(manager, nullptr);
    filled = Grid::instance->gridPieces[0].get();
    empty = Grid::instance->gridPieces[1].get();
    filled->SetFilled(true);
    h.step();
  }
  ShareButton& shareButton() { return *h.find<ShareButton>(true); }
  void share() {
    shareButton().OnClick();
    for (int i = 0; i < 10 && shareButton().sharing(); ++i) h.step();
    ASSERT_FALSE(shareButton().sharing());
  }

  HeadlessEngine h{video()};
  ScreenshotShareManager* manager = nullptr;
  GridPiece* filled = nullptr;
  GridPiece* empty = nullptr;
};

TEST_F(SharePicture, TheShareButtonSavesTheStickerOfTheBoardAndSaysWhere) {
  GUIManager::instance->ShowGameOverPopUp();  // over the board on screen
  h.step();
  share();
  ASSERT_TRUE(manager->mainScreenshot && manager->shareStickerScreenshot);

  // The board picture: the filled cell shows its block, the empty one the slot; the popup
  // and the main menu over the board on screen are not in it.
  const PixelImage& board = *manager->mainScreenshot;
  ASSERT_EQ(board.width, 560);
  ASSERT_EQ(board.height, 560);
  const Camera& boardCamera = *manager->screenshotCamera;
  auto at = [&](const GridPiece& c) { return boardCamera.worldToScreen(c.transform().position()); };
  const Vec2 f = at(*filled), e = at(*empty);
  const PixelImage block = pixelsOf(*Resources::loadSprite(kBlockSpriteName)->image);
  const std::uint32_t blockCentre = block.pixel(block.width / 2, block.height / 2);
  const std::uint32_t got = board.pixel(static_cast<int>(f.x), static_cast<int>(f.y));
  EXPECT_TRUE(near(got, blockCentre, 24)) << std::hex << got << " vs " << blockCentre;
  EXPECT_FALSE(near(board.pixel(static_cast<int>(e.x), static_cast<int>(e.y)), blockCentre, 60));

  // The sticker holds the board picture where its placeholder is (600 x 800, the picture
  // 520 px wide from x 40, y 180), and shows the score.
  const PixelImage& sticker = *manager->shareStickerScreenshot;
  ASSERT_EQ(sticker.width, 600);
  ASSERT_EQ(sticker.height, 800);
  const float s = 520.0f / 560.0f;
  EXPECT_TRUE(near(sticker.pixel(static_cast<int>(40 + f.x * s), static_cast<int>(180 + f.y * s)), got, 24));
  EXPECT_EQ(manager->shareSticker->scoreText->text, "0");

  // Written as tamrix-share-1.png in the data folder; the note on screen says so.
  const std::string file = h.dataDir() + "/shared/tamrix-share-1.png";
  EXPECT_EQ(h.findObject("ShareNote")->getComponent<Text>()->text, "Saved to " + file);
  std::ifstream in(file, std::ios::binary);
  const PixelImage written = decodeImage({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  EXPECT_EQ(written.width, 600);
  EXPECT_EQ(written.height, 800);
  // Both capture objects are off again; a second share takes the next number.
  EXPECT_FALSE(boardCamera.sceneObject().activeSelf());
  EXPECT_FALSE(manager->shareSticker->sceneObject().activeSelf());
  share();
  EXPECT_TRUE(std::filesystem::exists(h.dataDir() + "/shared/tamrix-share-2.png"));
}

TEST_F(SharePicture, ADailysStickerCarriesItsDate) {
  // The strip under the score, where the date goes (the picture's rows run top down).
  auto dateStrip = [&] {
    std::vector<std::uint32_t> out;
    const PixelImage& p = *manager->shareStickerScreenshot;
    for (int y = 762; y < 790; ++y)
      for (int x = 40; x < 560; ++x) out.push_back(p.pixel(x, y));
    return out;
  };
  auto shareResult = [&] {
    GUIManager::instance->ShowGameOverPopUp();
    h.step();
    share();
    ASSERT_TRUE(manager->shareStickerScreenshot);
  };
  shareResult();
  EXPECT_EQ(manager->shareSticker->dateText->text, "");
  const auto classic = dateStrip();

  TetrimoSpawner::instance->record.setNextMode({GameMode::Kind::daily, "2027-01-03"});
  TamrixGameManager::instance->StartGame(false, false);
  h.step(2);
  shareResult();
  EXPECT_EQ(manager->shareSticker->dateText->text, "Daily 2027-01-03");
  const auto daily = dateStrip();
  ASSERT_EQ(daily.size(), classic.size());
  int drawn = 0;
  for (std::size_t i = 0; i < daily.size(); ++i) drawn += !near(daily[i], classic[i], 40);
  EXPECT_GT(drawn, 200) << "the date's glyphs are drawn in its strip";

  // A classic game after it has no date again.
  TetrimoSpawner::instance->record.setNextMode({});
  TamrixGameManager::instance->StartGame(false, false);
  h.step(2);
  shareResult();
  EXPECT_EQ(manager->shareSticker->dateText->text, "");
  EXPECT_EQ(dateStrip(), classic);
}

TEST_F(SharePicture, AShareStoppedMidwayLeavesTheCapturesOff) {
  GUIManager::instance->ShowGameOverPopUp();
  h.step();
  shareButton().OnClick();
  ASSERT_TRUE(shareButton().sharing());
  ASSERT_TRUE(manager->screenshotCamera->sceneObject().activeSelf());  // waiting for the end of the frame
  GUIManager::instance->HideGameOverPopUp();                           // stops the share
  EXPECT_FALSE(shareButton().sharing());
  EXPECT_FALSE(manager->screenshotCamera->sceneObject().activeSelf());
  EXPECT_FALSE(manager->shareSticker->sceneObject().activeSelf());
  h.step();
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() + "/shared"));
}

TEST_F(SharePicture, TheFullerGameOverScreenPreviewsTheBoard) {
  GUIManager::instance->ShowGameOverGUI();
  auto* gui = h.find<GameOverGUI>();
  ASSERT_NE(gui, nullptr);
  EXPECT_FALSE(gui->screenshotPreviewImage->enabled());  // until the capture is done
  h.step(3);
  EXPECT_FALSE(gui->capturing());
  EXPECT_TRUE(gui->screenshotPreviewImage->enabled());
  EXPECT_EQ(gui->screenshotPreviewImage->texture, manager->mainScreenshot);
}

}  // namespace
}  // namespace tamrix::test
