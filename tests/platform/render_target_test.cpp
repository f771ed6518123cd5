// Render targets, read-back, PNG round trips, sprite loading and texture lifetime.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/image_codec.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "render_test_util.h"

namespace tamrix::test {
namespace {

// These tests draw small scenes through the SDL renderer without a window and judge the result by
// reading pixels back, by counting the renderer's textures or by looking in the log. Most build a
// scene, step one or more frames, then sample points whose place follows from the camera scale:
// 100 px per unit at 720x1280, with the origin at pixel (360, 640). Uploads and releases of
// textures happen while a frame runs, so a texture count means something only after a step. The
// sprite file tests also share the static resource root and sprite cache, which their fixture sets
// and restores.
TEST(RenderTarget, CameraRendersIntoTextureThatReadsBackAndDrawsAsSprite) {
  HeadlessEngine h(videoOptions());
  auto rt = RenderTexture::create(72, 128);  // the reference shape: 10 px per unit
  h.buildScene("s", [&](Scene& s) {
    addCamera(s, {0, 0, 0, 1});
    addSprite(s, "red", {0, 0}, {1, 0, 0, 1});
    auto& shown = s.createObject("shown");
    shown.transform().setLocalPosition({-2, 4});
    shown.addComponent<SpriteRenderer>().sprite = makeSprite("rt", rt->image, 10);  // 7.2 x 12.8 units
    // Kept inactive so the camera does not draw the texture into itself while that same texture is
    // the target.
    shown.setActive(false);
  });
  Camera::main()->renderOnce(*rt);
  PixelImage px = rt->readPixels();
  ASSERT_EQ(px.width, 72);
  ASSERT_EQ(px.height, 128);
  // At 10 px per unit the red square covers about 31 to 41 across and 59 to 69 down, so (36, 64)
  // is inside it and (5, 5) is background.
  EXPECT_TRUE(near(px.pixel(36, 64), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px.pixel(5, 5), rgba(0, 0, 0)));

  // PNG round trip keeps every pixel.
  const auto png = encodePng(px);
  // A PNG opens with an eight-byte signature whose second byte is 'P', so a longer result holds
  // more than the signature.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  const PixelImage back = decodeImage(png);
  ASSERT_EQ(back.width, px.width);
  EXPECT_EQ(back.rgba, px.rgba);

  // The target's image draws like any other (scaled 10x here: the red square is 1 unit).
  h.findObject("shown", true)->setActive(true);
  h.step();
  PixelImage f = h.frame();
  // The object sits at (-2, 4), and pixel rows run downwards: x is 360 - 200 = 160 and y is 640 -
  // 400 = 240. The red part is 100 px wide there, so a small rounding shift does not matter.
  EXPECT_TRUE(near(f.pixel(360 - 200, 640 - 400), rgba(255, 0, 0)));
}

TEST(RenderTarget, SaveFrameWritesAPngOfTheLastFrame) {
  HeadlessEngine h(videoOptions(360, 640));
  h.buildScene("s", [](Scene& s) { addCamera(s, {0, 1, 0, 1}); });
  const std::string path = h.dataDir() + "/frame.png";
  EXPECT_FALSE(h.saveFrame(path));  // nothing presented yet
  h.step();
  ASSERT_TRUE(h.saveFrame(path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const PixelImage img = decodeImage(bytes);
  ASSERT_EQ(img.width, 360);
  ASSERT_EQ(img.height, 640);
  EXPECT_TRUE(near(img.pixel(100, 100), rgba(0, 255, 0)));
  // A missing folder is not created on the way; the save just reports false.
  EXPECT_FALSE(savePng(img, h.dataDir() + "/no/such/folder/x.png"));
}

TEST(RenderTarget, NullBackendRendersNothingAndReadsEmpty) {
  // No video options are given here, so there are no pixels to read: drawing must still be
  // harmless, and reading gives an empty image instead of a black one.
  HeadlessEngine h;
  auto rt = RenderTexture::create(8, 8);
  h.buildScene("s", [](Scene& s) { addCamera(s); });
  Camera::main()->renderOnce(*rt);
  EXPECT_TRUE(rt->readPixels().empty());
  EXPECT_TRUE(h.frame().empty());
  EXPECT_FALSE(h.saveFrame(h.dataDir() + "/x.png"));
}

TEST(RenderTarget, TexturesFollowTheirImages) {
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    addCamera(s);
    addSprite(s, "a", {0, 0}, {1, 0, 0, 1});
  });
  h.step();
  auto& renderer = h.engine().backendAs<SdlBackend>()->renderer();
  // Counted after a step, so the sprite's texture is already in the number and the later check
  // needs no knowledge of what else the renderer holds.
  const std::size_t withSprite = renderer.textureCount();
  auto* r = h.find<SpriteRenderer>();
  // Changing pixels and bumping the version re-uploads.
  auto img = std::const_pointer_cast<PixelImage>(r->sprite->image);
  img->rgba.assign(img->rgba.size(), 255);
  img->touch();
  h.step();
  EXPECT_TRUE(near(h.frame().pixel(360, 640), rgba(255, 255, 255)));
  // Dropping the last owner frees the texture.
  r->sprite.reset();
  img.reset();
  h.step();
  EXPECT_EQ(renderer.textureCount(), withSprite - 1);
}

// Only what can show gets a texture: an image drawn wholly off-screen is never uploaded,
// and one reaching in by an edge or a turned corner draws that part.
TEST(RenderTarget, OnlyImagesThatReachTheScreenGetATexture) {
  struct Case {
    const char* name;
    Vec2 at;
    // Degrees about z. At 45 the unit square reaches 0.707 from its centre instead of 0.5.
    float turned;
    // Follows from the left-most point against the edge at 3.6: 4 - 0.5 = 3.5 shows, 4.2 - 0.707 =
    // 3.493 shows, 4.8 - 0.707 = 4.093 does not, nor does 5 - 0.5 = 4.5.
    bool shows;
  };
  // The screen spans x -3.6..3.6; the sprite is one unit square.
  for (const Case c :
       {Case{"outside", {5, 0}, 0, false}, Case{"across the edge", {4, 0}, 0, true},
        Case{"a turned corner", {4.2f, 0}, 45, true}, Case{"turned, still outside", {4.8f, 0}, 45, false}}) {
    HeadlessEngine h(videoOptions());
    h.buildScene("s", [&](Scene& s) {
      addCamera(s);
      SpriteRenderer& r = addSprite(s, "a", c.at, {1, 0, 0, 1});
      r.transform().setLocalEulerZ(c.turned);
      // Hidden for the first frame, so the count taken before it appears cannot include its
      // texture.
      r.sceneObject().setActive(false);
    });
    h.step();
    auto& renderer = h.engine().backendAs<SdlBackend>()->renderer();
    const std::size_t before = renderer.textureCount();
    h.findObject("a", true)->setActive(true);
    h.step();
    EXPECT_EQ(renderer.textureCount(), before + (c.shows ? 1 : 0)) << c.name;
    // Column 717 is about 3.57 units right of the centre, just inside the screen and just past
    // both 3.5 and 3.493, so it is red exactly in the cases that show.
    EXPECT_EQ(near(h.frame().pixel(717, 640), rgba(255, 0, 0)), c.shows) << c.name;
  }
}

// Gives each test an empty sprites folder of its own. The root and the cache are static, so
// whatever a test changes in them would reach the next one unless it is put back.
class SpriteFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::root();
    root_ = temp_.path();
    std::filesystem::create_directories(root_ + "/sprites");
    Resources::setRoot(root_);
    // Sprites are cached by name, so one loaded earlier from another root would otherwise be
    // returned for the same name here.
    Resources::clearSpriteCache();
  }
  void TearDown() override {
    Resources::setRoot(saved_);
    Resources::clearSpriteCache();
  }
  void write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk when the method returns. Binary mode keeps the bytes unchanged.
    std::ofstream(root_ + "/" + rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void writeText(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
  TempDir temp_;
  std::string root_, saved_;
};

TEST_F(SpriteFiles, LoadsPngWithMetadataAndCachesByName) {
  HeadlessEngine h;
  // Set again once the engine exists, so the loads below use the temporary folder whatever root
  // the engine's setup leaves behind.
  Resources::setRoot(root_);
  write("sprites/block.png", encodePng(PixelImage::filled(20, 10, {0, 0, 1, 1})));
  writeText("sprites/block.json", R"({"pixelsPerUnit": 20, "pivot": [0, 1]})");
  SpritePtr s = Resources::loadSprite("block");
  ASSERT_TRUE(s->isValid());
  EXPECT_EQ(s->image->width, 20);
  EXPECT_EQ(pixelsOf(*s->image).pixel(3, 3), rgba(0, 0, 255));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 20);
  EXPECT_EQ(s->pivot, (Vec2{0, 1}));
  // Size in units is pixels over pixelsPerUnit: 20 / 20 = 1 wide and 10 / 20 = 0.5 high.
  EXPECT_EQ(s->worldSize(), (Vec2{1, 0.5f}));
  // Shared pointers compare by address, so this proves the second load returned the cached object
  // and not an equal copy.
  EXPECT_EQ(Resources::loadSprite("block"), s);

  write("sprites/plain.png", encodePng(PixelImage::filled(4, 4, {1, 1, 1, 1})));
  // A negative scale and a pivot that is not a pair: the sprite stays usable with the default 100
  // px per unit, and the log names the metadata file.
  writeText("sprites/plain.json", R"({"pixelsPerUnit": -3, "pivot": "middle"})");
  SpritePtr p = Resources::loadSprite("plain");
  ASSERT_TRUE(p->isValid());
  EXPECT_FLOAT_EQ(p->pixelsPerUnit, 100);
  EXPECT_TRUE(h.logged("sprite metadata ignored: " + root_ + "/sprites/plain.json"));
}

TEST_F(SpriteFiles, MissingOrBrokenSpriteIsInvalidAndLoggedOnce) {
  HeadlessEngine h;
  Resources::setRoot(root_);
  write("sprites/broken.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
  for (const char* name : {"nope", "broken"}) {
    SpritePtr a = Resources::loadSprite(name);
    SpritePtr b = Resources::loadSprite(name);
    // A failed load returns a sprite object that is not valid, never null here, so callers test
    // isValid() and can still ask for its size, which is zero.
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isValid());
    EXPECT_EQ(a->worldSize(), (Vec2{}));
    // Two loads but one message: the failure is remembered under its name too.
    EXPECT_EQ(h.loggedCount("sprite not found: " + root_ + "/sprites/" + name + ".png"), 1) << name;
  }
  // A name that climbs out of the folder is refused, and the message carries the name as given
  // instead of a path under the root.
  EXPECT_FALSE(Resources::loadSprite("../escape")->isValid());
  EXPECT_TRUE(h.logged("sprite not found: ../escape"));
}

// A loaded sprite is only its size until drawn; its texture comes from the file, so it
// draws again when the textures are made anew (a new surface here).
TEST_F(SpriteFiles, ALoadedSpriteHoldsNoPixelsAndDrawsFromItsFileAfterTheTexturesAreRemade) {
  HeadlessEngine h(videoOptions());
  Resources::setRoot(root_);
  write("sprites/blue.png", encodePng(PixelImage::filled(100, 100, {0, 0, 1, 1})));
  const SpritePtr s = Resources::loadSprite("blue");
  ASSERT_TRUE(s->isValid());
  EXPECT_EQ(s->worldSize(), (Vec2{1, 1}));
  EXPECT_FALSE(s->image->hasPixels());
  // pixelsOf can supply the colours although the image keeps none; the check after drawing
  // confirms that neither this nor the upload left pixels in it.
  EXPECT_EQ(pixelsOf(*s->image).pixel(50, 50), rgba(0, 0, 255));
  h.buildScene("s", [&](Scene& scene) {
    addCamera(scene);
    scene.createObject("blue").addComponent<SpriteRenderer>().sprite = s;
  });
  h.step();
  EXPECT_TRUE(near(h.frame().pixel(360, 640), rgba(0, 0, 255)));
  EXPECT_FALSE(s->image->hasPixels());
  // The new size halves the scale to 50 px per unit and moves the centre to (180, 320).
  h.resize(360, 640);
  h.step();
  EXPECT_TRUE(near(h.frame().pixel(180, 320), rgba(0, 0, 255)));
}

// The art of a scene that went is freed with its texture once the next scene is built,
// unless something still holds it; shown again it loads from its file, the same pixels.
TEST_F(SpriteFiles, ArtOfASceneThatWentIsFreedAndLoadsAgainWhenShown) {
  for (const bool heldElsewhere : {false, true}) {
    HeadlessEngine h(videoOptions());
    Resources::setRoot(root_);
    Resources::clearSpriteCache();
    write("sprites/blue.png", encodePng(PixelImage::filled(100, 100, {0, 0, 1, 1})));
    SpritePtr held = heldElsewhere ? Resources::loadSprite("blue") : nullptr;
    // Watches the sprite without owning it; a shared pointer here would keep alive the very thing
    // whose release is tested.
    std::weak_ptr<const Sprite> shown;
    // The builder runs on every load of the scene, so returning to it calls loadSprite again.
    h.engine().scenes().registerScene("art", [&](Scene& scene) {
      addCamera(scene);
      SpritePtr s = Resources::loadSprite("blue");
      shown = s;
      scene.createObject("blue").addComponent<SpriteRenderer>().sprite = s;
    });
    h.engine().scenes().registerScene("none", [&](Scene& scene) { addCamera(scene, {0, 1, 0, 1}); });
    h.loadScene("art");
    h.step();
    auto& renderer = h.engine().backendAs<SdlBackend>()->renderer();
    const std::size_t withArt = renderer.textureCount();
    h.loadScene("none");
    h.step();
    // With no outside holder the sprite must be gone altogether, which also shows that the cache
    // does not keep it alive.
    EXPECT_EQ(shown.expired(), !heldElsewhere) << heldElsewhere;
    EXPECT_EQ(renderer.textureCount(), withArt - (heldElsewhere ? 0 : 1)) << heldElsewhere;
    EXPECT_TRUE(near(h.frame().pixel(360, 640), rgba(0, 255, 0))) << heldElsewhere;
    h.loadScene("art");
    h.step();
    EXPECT_TRUE(near(h.frame().pixel(360, 640), rgba(0, 0, 255))) << heldElsewhere;
    // Back to the same count in both runs: one texture is made again after a release, and no
    // second one is made when the sprite was held.
    EXPECT_EQ(renderer.textureCount(), withArt) << heldElsewhere;
  }
}

// A loaded image off screen for a while gives its texture back and draws the same when
// shown again; an image made in code keeps its texture.
TEST_F(SpriteFiles, ALoadedImageNotDrawnForAWhileGivesItsTextureBackAndDrawsTheSameAgain) {
  HeadlessEngine h(videoOptions());
  Resources::setRoot(root_);
  write("sprites/blue.png", encodePng(PixelImage::filled(100, 100, {0, 0, 1, 1})));
  const SpritePtr loaded = Resources::loadSprite("blue");
  // Its pixels exist only in memory, so there is no file from which a dropped texture could be
  // made again.
  const SpritePtr made = makeSprite("red", std::make_shared<PixelImage>(PixelImage::filled(100, 100, {1, 0, 0, 1})));
  h.buildScene("s", [&](Scene& scene) {
    addCamera(scene, {0, 1, 0, 1});
    auto& b = scene.createObject("blue");
    b.addComponent<SpriteRenderer>().sprite = loaded;
    b.transform().setLocalPosition({-1, 0, 0});
    auto& r = scene.createObject("red");
    r.addComponent<SpriteRenderer>().sprite = made;
    r.transform().setLocalPosition({1, 0, 0});
  });
  h.step();
  // The squares are centred on columns 260 and 460 and are 100 px wide, so 232 and 488 each lie 28
  // px off centre, well inside.
  const std::uint32_t blueAt = h.frame().pixel(232, 640), redAt = h.frame().pixel(488, 640);
  EXPECT_TRUE(near(blueAt, rgba(0, 0, 255)));
  EXPECT_TRUE(near(redAt, rgba(255, 0, 0)));
  auto& renderer = h.engine().backendAs<SdlBackend>()->renderer();
  h.findObject("blue")->setActive(false);
  h.findObject("red")->setActive(false);
  h.step(60);
  EXPECT_TRUE(renderer.holdsTexture(*loaded->image));  // a short absence keeps it
  // This brings the absence to 360 frames; the limit lies somewhere between 60 and that.
  h.step(300);
  EXPECT_FALSE(renderer.holdsTexture(*loaded->image));
  EXPECT_TRUE(renderer.holdsTexture(*made->image));
  h.findObject("blue", true)->setActive(true);
  h.findObject("red", true)->setActive(true);
  h.step();
  // Compared exactly, not with near(): a texture made again from the file has to give the very
  // same pixel as the first one.
  EXPECT_EQ(h.frame().pixel(232, 640), blueAt);
  EXPECT_EQ(h.frame().pixel(488, 640), redAt);
  EXPECT_TRUE(renderer.holdsTexture(*loaded->image));
}

TEST_F(SpriteFiles, ASpriteWhosePixelsDoNotDecodeDrawsNothingAndIsLoggedOnce) {
  // What happens to the file between loading the sprite and first drawing it.
  enum class Later { same, removed, resized };
  struct Case {
    const char* name;
    bool cut;  // the header (the first chunk) whole, the pixel data cut short
    Later later;
  };
  for (const Case c : {Case{"cut", true, Later::same}, Case{"removed", false, Later::removed},
                       Case{"resized", false, Later::resized}}) {
    HeadlessEngine h(videoOptions());
    Resources::setRoot(root_);
    Resources::clearSpriteCache();
    std::vector<std::uint8_t> png = encodePng(PixelImage::filled(100, 100, {0, 0, 1, 1}));
    // The signature takes 8 bytes and the header chunk 25, 33 in all, so 45 leaves the size
    // readable and only 12 bytes of what follows.
    if (c.cut) png.resize(45);
    const std::string rel = std::string("sprites/") + c.name + ".png";
    write(rel, png);
    const SpritePtr s = Resources::loadSprite(c.name);
    // Valid in every case, since loading needs only the size; the trouble appears when the pixels
    // are wanted.
    ASSERT_TRUE(s->isValid()) << c.name;
    if (c.later == Later::removed) std::filesystem::remove(root_ + "/" + rel);
    // A sound PNG, but 50x50 no longer matches the 100x100 taken at load, so it counts as not
    // decodable.
    if (c.later == Later::resized) write(rel, encodePng(PixelImage::filled(50, 50, {0, 0, 1, 1})));
    h.buildScene("s", [&](Scene& scene) {
      addCamera(scene, {0, 1, 0, 1});
      scene.createObject("shown").addComponent<SpriteRenderer>().sprite = s;
    });
    // Several frames, so a message repeated on each draw would push the count above one.
    h.step(3);
    EXPECT_TRUE(near(h.frame().pixel(360, 640), rgba(0, 255, 0))) << c.name;
    EXPECT_EQ(h.loggedCount("sprite not decodable: " + root_ + "/" + rel), 1) << c.name;
  }
}

}  // namespace
}  // namespace tamrix::test
