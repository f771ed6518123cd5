#pragma once
// A walk through real screens with video on, at one window size per test parameter: each
// screen can be drawn and, when TAMRIX_SCREEN_SHOTS names a folder, saved there as
// <name>_<W>x<H>.png (scripts/screenshots). At the smallest landscape size every text drawn
// must be readable.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/headless_engine.h"

namespace tamrix::test {

struct ScreenSize {
  int width, height;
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
    if (t->drawnPixelSize() > 0 && t->drawnPixelSize() < least.first) least = {t->drawnPixelSize(), t->sceneObject().name()};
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
    if (t == &text || t->text.empty() || !t->isActiveAndEnabled() || !canvas || !canvas->rootCanvas().isActiveAndEnabled())
      continue;
    const RectF b = rectOf(*t);
    if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) names.push_back(t->sceneObject().name());
  }
  return names;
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
// texts to be readable) and saved when pictures are asked for.
inline void walkShot(HeadlessEngine& h, ScreenSize size, const std::string& name) {
  const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS");
  EXPECT_EQ(h.frame().width, size.width) << name;
  if (size.width == kSmallestWide.width && size.height == kSmallestWide.height) {
    const auto [pixels, text] = smallestDrawnText(h.scene());
    EXPECT_GE(pixels, kReadableTextPixels) << name << ": " << text;
  }
  if (dir && *dir) {
    EXPECT_TRUE(h.saveFrame(std::string(dir) + "/" + name + "_" + std::to_string(size.width) + "x" +
                            std::to_string(size.height) + ".png"));
  }
}

class ScreenWalk : public ::testing::TestWithParam<ScreenSize> {
 protected:
  ScreenWalk() : h(walkOptions(GetParam())) {}
  void shot(const std::string& name) { walkShot(h, GetParam(), name); }
  bool shown(const char* name) { return h.findObject(name) != nullptr; }
  HeadlessEngine h;
};

// Test names end in the size: Sizes/FlowWalk.Name/720x1280.
inline std::string walkSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The portrait reference, a landscape window and the smallest landscape one.
inline const auto kWalkSizes = ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720}, kSmallestWide);

}  // namespace tamrix::test
