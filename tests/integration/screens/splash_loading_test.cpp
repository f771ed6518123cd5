// The splash: the bar follows the background load, the game scene becomes active only
// after the least time on screen, and the authored splash draws at phone and landscape
// sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/block_sprites.h"
#include "flow/splash_screen.h"
#include "flow/sprite_warm_up.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/ui/image.h"
#include "scene_builders/shop_setup.h"
#include "scene_builders/splash_scene.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// A tiny stand-in for the game scene whose load takes `steps` frames.
void registerGame(test::HeadlessEngine& h, int steps) {
  std::vector<ScenePrepareStep> prepare(static_cast<std::size_t>(steps), [] {});
  h.engine().scenes().registerScene(
      "Game", [](Scene& s) { s.createObject("Game Marker"); }, prepare);
}

SplashScreen& splash(test::HeadlessEngine& h) {
  SplashScreen* s = h.find<SplashScreen>();
  EXPECT_NE(s, nullptr);
  return *s;
}

// Frames until the game scene is active, or -1 within the limit.
int framesUntilGame(test::HeadlessEngine& h, int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    h.step();
    if (h.engine().scenes().activeSceneName() == "Game") return frame;
  }
  return -1;
}

TEST(SplashLoading, AuthoredSettings) {
  test::HeadlessEngine h;
  registerGame(h, 1);
  h.buildScene(kSplashSceneName, buildSplashScene);
  SplashScreen& s = splash(h);
  EXPECT_EQ(s.sceneToLoadName, "Game");
  EXPECT_FLOAT_EQ(s.minLoadingSeconds, kSplashMinLoadingSeconds);
  ASSERT_TRUE(s.loadingBar);
  EXPECT_EQ(s.loadingBar->type, ImageType::Filled);
  EXPECT_EQ(s.loadingBar->fillMethod, FillMethod::Horizontal);
}

TEST(SplashLoading, AQuickLoadWaitsForTheLeastTime) {
  test::HeadlessEngine h;
  registerGame(h, 3);
  h.buildScene(kSplashSceneName, buildSplashScene);
  const int frames = framesUntilGame(h, 200);
  // The least time in 1/60 s frames; the load itself was done after 4.
  const int least = static_cast<int>(kSplashMinLoadingSeconds * 60 + 0.5f);
  EXPECT_GE(frames, least);
  EXPECT_LE(frames, least + 2);
  EXPECT_NE(h.findObject("Game Marker"), nullptr);
}

TEST(SplashLoading, ASlowLoadActivatesWhenItCompletes) {
  test::HeadlessEngine h;
  registerGame(h, 150);
  h.buildScene(kSplashSceneName, buildSplashScene);
  const int frames = framesUntilGame(h, 300);
  EXPECT_GE(frames, 150);
  EXPECT_LE(frames, 152);
}

TEST(SplashLoading, TheBarShowsTheProgressEveryFrame) {
  test::HeadlessEngine h;
  registerGame(h, 10);
  h.buildScene(kSplashSceneName, buildSplashScene);
  SplashScreen& s = splash(h);
  s.minLoadingSeconds = 1.0f;  // longer than the load, so the hold shows
  Image& bar = *s.loadingBar;
  EXPECT_EQ(bar.fillAmount, 0.0f);
  h.step();
  ASSERT_NE(s.loading(), nullptr);
  float reported = s.loading()->progress();  // after the first frame's load step
  EXPECT_GT(reported, 0.0f);
  for (int frame = 2; frame <= 30; ++frame) {
    h.step();
    EXPECT_FLOAT_EQ(bar.fillAmount, reported) << frame;  // this frame shows what the last one reported
    reported = s.loading()->progress();
  }
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.9f);  // held back short of activation
  EXPECT_FALSE(s.loading()->isDone());
}

// The authored splash with the chosen skin's art still on its way: the game waits for it
// (so its first frame shows that skin), but not for ever and not after a failed fetch.
TEST(SplashLoading, TheGameWaitsForTheChosenSkinsArt) {
  struct Case {
    const char* name;
    const char* inUse;  // "SHOPITEMTOUSE"
    int arrivesAt;      // frame the art comes (0: never), or
    int failsAt;        // frame the fetch fails
    int earliest, latest;
  };
  const int least = static_cast<int>(kSplashMinLoadingSeconds * 60 + 0.5f);
  const Case cases[] = {
      {"default skin", "Classic", 0, 0, least, least + 2},
      {"art comes later", "Stone", 40, 0, 40, 42},
      {"art came before the least time", "Neon", 5, 0, least, least + 2},
      {"fetch fails", "Candy", 0, 30, 30, 32},
      {"art never comes", "Stone", 0, 0, least + 600, least + 603},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HeadlessEngine h;
    h.settings().set("SHOPITEMTOUSE", std::string(c.inUse));
    BlockSkins::awaitOtherSkins();
    registerGame(h, 1);
    h.buildScene(kSplashSceneName, buildSplashScene);
    int frames = -1;
    for (int frame = 1; frame <= 700 && frames < 0; ++frame) {
      if (frame == c.arrivesAt) BlockSkins::otherSkinsArrived();
      if (frame == c.failsAt) BlockSkins::otherSkinsFailed("offline");
      h.step();
      if (h.engine().scenes().activeSceneName() == "Game") frames = frame;
    }
    EXPECT_GE(frames, c.earliest);
    EXPECT_LE(frames, c.latest);
  }
}

TEST(SplashLoading, AnUnknownSceneKeepsTheSplash) {
  test::HeadlessEngine h;
  h.buildScene("Other Splash", [](Scene& s) {
    SplashScreen& sp = s.createObject("Splash").addComponent<SplashScreen>();
    sp.sceneToLoadName = "Nowhere";
    sp.minLoadingSeconds = 0.1f;
  });
  h.step(30);
  EXPECT_EQ(h.engine().scenes().activeSceneName(), "Other Splash");
  EXPECT_TRUE(test::HeadlessEngine::logged("scene not found: Nowhere"));
}

// Without its font the splash still starts and draws: the caption is left out, one line
// says why, and the game scene follows.
TEST(SplashLoading, StartsWithoutItsFont) {
  test::HarnessOptions o;
  o.video = true;
  test::HeadlessEngine h(o);
  const auto kept = setTextRasterizer(
      std::make_shared<SdlTextRasterizer>("/nowhere/DejaVuSans.ttf", "/nowhere/Bold.ttf"));
  registerGame(h, 1);
  h.buildScene(kSplashSceneName, buildSplashScene);
  h.step();
  EXPECT_FALSE(h.frame().empty());
  const int frames = framesUntilGame(h, 200);
  setTextRasterizer(kept);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("Font not found: /nowhere/DejaVuSans.ttf"), 1);
}

// From its second frame on (the first is the splash's own picture) the splash reads the
// game's art in ui/, sprites/ and the chosen skin's folder; a broken file among it is logged
// once and passed over.
// In a window the drawing backend also makes the textures then (the driver makes them
// slowly, and the game's first frame would wait for them); on the headless surface they
// are left to the first draw.
class SplashWarmUp : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::root();
    std::filesystem::create_directories(dir_.path() + "/ui");
    std::filesystem::create_directories(dir_.path() + "/sprites");
  }
  void TearDown() override {
    Resources::setRoot(saved_);
    Resources::clearSpriteCache();
  }
  void write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir_.path() + "/" + rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void paint(const std::string& rel, Color c) { write(rel, encodePng(PixelImage::filled(4, 4, c))); }
  int loggedBroken(const std::string& folder) {
    return test::HeadlessEngine::loggedCount("sprite not found: " + dir_.path() + "/" + folder + "/a_broken.png");
  }
  test::TempDir dir_;
  std::string saved_;
};

TEST_F(SplashWarmUp, ReadsTheGamesArtFromTheSecondFrameOn) {
  // A player who plays with another skin than the default: its blocks are read too.
  const ShopCatalogueEntry* skinned = nullptr;
  for (const ShopCatalogueEntry& e : shopCatalogue())
    if (std::string(e.skin) != BlockSkins::kDefault) skinned = &e;
  ASSERT_NE(skinned, nullptr);
  const std::string folders[] = {"ui", "sprites", std::string("skins/") + skinned->skin};
  for (const std::string& folder : folders) std::filesystem::create_directories(dir_.path() + "/" + folder);
  for (const int frames : {1, 2, 10}) {
    test::HeadlessEngine h;
    h.settings().set("SHOPITEMTOUSE", std::string(skinned->name));
    Resources::setRoot(dir_.path());
    Resources::clearSpriteCache();
    int before[3];
    for (int i = 0; i < 3; ++i) {
      before[i] = loggedBroken(folders[i]);
      write(folders[i] + "/a_broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    }
    registerGame(h, 200);
    h.buildScene(kSplashSceneName, buildSplashScene);
    h.step(frames);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), kSplashSceneName);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(loggedBroken(folders[i]) - before[i], frames >= 2 ? 1 : 0) << folders[i] << ", " << frames;
  }
}

TEST_F(SplashWarmUp, MakesTexturesInAWindowOnly) {
  const struct {
    bool window;
    int frames;
    std::size_t textures;
  } table[] = {{true, 1, 0}, {true, 2, 2}, {true, 5, 2}, {false, 5, 0}};
  for (const auto& row : table) {
    SdlBackendOptions o;
    o.headless = !row.window;
    o.audio = false;
    o.width = 64;
    o.height = 64;
    std::string why;
    auto b = SdlBackend::create(o, &why);
    ASSERT_TRUE(b) << why;
    paint("ui/art.png", {1, 0, 0, 1});  // the backend brings the PNG codec
    paint("sprites/block.png", {0, 1, 0, 1});
    SdlRenderer& renderer = b->renderer();
    EngineOptions eo;
    eo.dataDir = dir_.path() + "/data";
    eo.settingsWriterThread = false;
    eo.backend = std::move(b);
    Engine engine(std::move(eo));
    Resources::setRoot(dir_.path());
    Resources::clearSpriteCache();
    engine.scenes().registerScene("warm", [](Scene& s) {
      s.createObject("Camera").addComponent<Camera>();
      auto& warm = s.createObject("Warm").addComponent<SpriteWarmUp>();
      warm.folders = {"ui", "sprites"};
      warm.frameBudgetSeconds = 60;  // both files in its first frame, however busy the machine
    });
    engine.scenes().loadNow(engine.scene(), "warm");
    const std::size_t before = renderer.textureCount();
    for (int i = 0; i < row.frames; ++i) engine.step();
    EXPECT_EQ(renderer.textureCount() - before, row.textures) << (row.window ? "window, " : "headless, ") << row.frames;
  }
}

// Drawn for real at a phone and a landscape size, each on its own layout: the portrait
// reference letterboxed, or side by side the landscape one (both centred, y up).
struct SplashCase {
  int width, height;
  Vec2 reference;
  Vec2 logoCentre;  // the logo's wordmark runs 30 units below it, +-260 across
  Vec2 barCentre;   // the bar's left part is filled half way through
};

class SplashPicture : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashPicture, DrawsTheLogoAndTheBar) {
  const SplashCase c = GetParam();
  const int w = c.width, hgt = c.height;
  test::HarnessOptions o;
  o.video = true;
  o.width = w;
  o.height = hgt;
  test::HeadlessEngine h(o);
  registerGame(h, 100);
  h.buildScene(kSplashSceneName, buildSplashScene);
  h.step(60);  // the bar about half full
  const PixelImage img = h.frame();
  ASSERT_EQ(img.width, w);
  ASSERT_EQ(img.height, hgt);
  const char* dir = std::getenv("TAMRIX_SHOT_DIR");
  const std::string out = (dir ? std::string(dir) : h.dataDir()) + "/splash_" + std::to_string(w) + "x" +
                          std::to_string(hgt) + ".png";
  EXPECT_TRUE(h.saveFrame(out));

  // Reference layout mapped into the letterboxed viewport.
  const float scale = std::min(static_cast<float>(w) / c.reference.x, static_cast<float>(hgt) / c.reference.y);
  const float left = (static_cast<float>(w) - c.reference.x * scale) / 2;
  const float top = (static_cast<float>(hgt) - c.reference.y * scale) / 2;
  auto at = [&](float cx, float cy) {  // canvas point (y up) -> pixel
    const int x = static_cast<int>(left + cx * scale), y = static_cast<int>(top + (c.reference.y - cy) * scale);
    const auto* p = &img.rgba[static_cast<std::size_t>(y * w + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto background = at(40, 40);
  auto differs = [&](std::array<int, 3> px) {
    return std::abs(px[0] - background[0]) + std::abs(px[1] - background[1]) + std::abs(px[2] - background[2]) > 30;
  };
  // Something of the logo's wordmark lies along its middle row.
  bool logo = false;
  for (float x = c.logoCentre.x - 260; x < c.logoCentre.x + 260 && !logo; x += 4)
    logo = differs(at(x, c.logoCentre.y - 30));
  EXPECT_TRUE(logo);
  EXPECT_TRUE(differs(at(c.barCentre.x - 160, c.barCentre.y)));  // the filled part of the bar (left)
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplashPicture,
                         ::testing::Values(SplashCase{720, 1280, {720, 1280}, {360, 760}, {360, 420}},
                                           SplashCase{1280, 720, {1600, 900}, {800, 540}, {800, 270}}),
                         [](const auto& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
}  // namespace tamrix
