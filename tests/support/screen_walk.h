#pragma once
// A walk through real screens with video on, at one window size per test parameter: each
// screen can be drawn and, when TAMRIX_SCREEN_SHOTS names a folder, saved there as
// <name>_<W>x<H>.png (scripts/screenshots), with the text size after it when it is not
// 100 %. On every shot no two texts of a screen overlap and every text is on the screen, at
// each of the player's text sizes; at the smallest landscape size every text drawn must be
// readable.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/headless_engine.h"

namespace tamrix::test {

struct ScreenSize {
  int width, height;
  int textPercent = 100;  // the player's text size
};

// Text at least this many pixels tall (the rasterized size) reads on a laptop screen.
constexpr int kReadableTextPixels = 14;
// The smallest window the game promises readable text on.
constexpr ScreenSize kSmallestWide{800, 450};

// The smallest pixel size of the texts drawn in the last frame (shown, non-empty, on a
// drawn canvas), and the name of one that has it; {INT_MAX, ""} when none.
inline std::pair<int, std::string> smallestDrawnText(Scene& scene) {
  std::pair<int, std::string> least{INT_MAX, ""};
  for (Text* t : scene.findComponents<Text>(false)) {
    const Canvas* canvas = canvasOf(t->sceneObject());
    if (t->text.empty() || !t->isActiveAndEnabled() || !canvas || !canvas->rootCanvas().isActiveAndEnabled()) continue;
    if (t->drawnPixelSize() > 0 && t->drawnPixelSize() < least.first)
      least = {t->drawnPixelSize(), t->sceneObject().name()};
  }
  return least;
}

// The names of the shown texts whose rectangles on the screen overlap that of `text`.
inline std::vector<std::string> textsOverlapping(Scene& scene, const Text& text) {
  const auto rectOf = [](const Text& t) {
    const RectTransform* rt = t.sceneObject().getComponent<RectTransform>();
    return rt ? rt->screenRect() : RectF{};
  };
  const RectF a = rectOf(text);
  std::vector<std::string> names;
  for (Text* t : scene.findComponents<Text>(false)) {
    const Canvas* canvas = canvasOf(t->sceneObject());
    if (t == &text || t->text.empty() || !t->isActiveAndEnabled() || !canvas ||
        !canvas->rootCanvas().isActiveAndEnabled())
      continue;
    const RectF b = rectOf(*t);
    if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
      names.push_back(t->sceneObject().name());
  }
  return names;
}

// The texts drawn in the last frame whose glyphs overlap another's or a button's icon on the
// same screen, or leave the screen, as "name: what" lines (a pixel of slack for anti-aliasing).
inline std::vector<std::string> misplacedTexts(Scene& scene, ScreenSize size) {
  struct Drawn {
    const Text* text;
    const Canvas* root;
    RectF rect;
  };
  std::vector<Drawn> drawn;
  for (Text* t : scene.findComponents<Text>(false)) {
    const Canvas* canvas = canvasOf(t->sceneObject());
    if (t->text.empty() || !t->isActiveAndEnabled() || !canvas || !canvas->rootCanvas().isActiveAndEnabled()) continue;
    const Canvas& root = canvas->rootCanvas();
    if (const Camera* cam = root.targetCamera(); cam && cam->targetTexture) continue;  // drawn into a picture
    if (t->drawnPixelSize() <= 0 || groupStateOf(t->sceneObject()).alpha <= 0) continue;
    drawn.push_back({t, &root, t->drawnRect()});
  }
  // Icons (the buttons' pictures) are kept clear of texts too.
  std::vector<Drawn> icons;
  for (Image* img : scene.findComponents<Image>(false)) {
    const Canvas* canvas = canvasOf(img->sceneObject());
    if (img->sceneObject().name() != "Icon" || !img->isActiveAndEnabled() || !canvas) continue;
    if (const RectTransform* rt = img->sceneObject().getComponent<RectTransform>())
      icons.push_back({nullptr, &canvas->rootCanvas(), rt->screenRect()});
  }
  constexpr float kSlack = 1;
  std::vector<std::string> out;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const RectF& a = drawn[i].rect;
    if (a.x < -kSlack || a.y < -kSlack || a.x + a.w > static_cast<float>(size.width) + kSlack ||
        a.y + a.h > static_cast<float>(size.height) + kSlack)
      out.push_back(drawn[i].text->sceneObject().name() + ": leaves the screen");
    const auto meet = [&](const RectF& b) {
      return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
             b.y + kSlack < a.y + a.h;
    };
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      if (drawn[i].root == drawn[j].root && meet(drawn[j].rect))
        out.push_back(drawn[i].text->sceneObject().name() + ": overlaps " + drawn[j].text->sceneObject().name());
    for (const Drawn& icon : icons)
      if (icon.root == drawn[i].root && meet(icon.rect))
        out.push_back(drawn[i].text->sceneObject().name() + ": overlaps an icon");
  }
  return out;
}

// The walk's text size, stored before its first screen is drawn.
inline void useWalkTextSize(HeadlessEngine& h, ScreenSize size) {
  if (size.textPercent != 100) h.settings().set("TEXT_SIZE", size.textPercent);
}

// Video on at one window size. When pictures are asked for, the game's data lives in a fixed
// folder, emptied first, so that a path the game shows (the share note's) is the same on
// every run and the pictures change only when the screens do.
inline HarnessOptions walkOptions(ScreenSize size) {
  HarnessOptions o;
  o.video = true;
  o.width = size.width;
  o.height = size.height;
  if (const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS"); dir && *dir) {
    o.dataDir = (std::filesystem::temp_directory_path() / "tamrix-screens").string();
    std::filesystem::remove_all(o.dataDir);
    std::filesystem::create_directories(o.dataDir);
  }
  return o;
}

// The frame just drawn, checked to be at the size (and at the smallest landscape size, its
// texts to be readable) and, when `save`, saved when pictures are asked for.
inline void walkShot(HeadlessEngine& h, ScreenSize size, const std::string& name, bool save = true) {
  const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS");
  EXPECT_EQ(h.frame().width, size.width) << name;
  EXPECT_EQ(misplacedTexts(h.scene(), size), std::vector<std::string>{}) << name;
  if (size.width == kSmallestWide.width && size.height == kSmallestWide.height) {
    const auto [pixels, text] = smallestDrawnText(h.scene());
    EXPECT_GE(pixels, kReadableTextPixels) << name << ": " << text;
  }
  if (save && dir && *dir) {
    const std::string text = size.textPercent == 100 ? "" : "_text" + std::to_string(size.textPercent);
    EXPECT_TRUE(h.saveFrame(std::string(dir) + "/" + name + "_" + std::to_string(size.width) + "x" +
                            std::to_string(size.height) + text + ".png"));
  }
}

class ScreenWalk : public ::testing::TestWithParam<ScreenSize> {
 protected:
  ScreenWalk() : h(walkOptions(GetParam())) { useWalkTextSize(h, GetParam()); }
  void shot(const std::string& name) { walkShot(h, GetParam(), name); }
  // Checked as a shot is, never saved (its picture comes from elsewhere).
  void look(const std::string& name) { walkShot(h, GetParam(), name, false); }
  bool shown(const char* name) { return h.findObject(name) != nullptr; }
  HeadlessEngine h;
};

// Test names end in the size (and a text size that is not 100 %): Sizes/FlowWalk.Name/720x1280,
// .../800x450Text150.
inline std::string walkSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  const std::string text = info.param.textPercent == 100 ? "" : "Text" + std::to_string(info.param.textPercent);
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + text;
}

// The portrait reference, a landscape window and the smallest landscape one, each at the
// three text sizes.
inline const auto kWalkSizes = ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720}, kSmallestWide,
                                                 ScreenSize{720, 1280, 125}, ScreenSize{1280, 720, 125},
                                                 ScreenSize{800, 450, 125}, ScreenSize{720, 1280, 150},
                                                 ScreenSize{1280, 720, 150}, ScreenSize{800, 450, 150});

}  // namespace tamrix::test
