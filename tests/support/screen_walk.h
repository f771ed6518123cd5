#pragma once
// A walk through real screens with video on, at one window size per test parameter: each
// screen can be drawn and, when TAMRIX_SCREEN_SHOTS names a folder, saved there as
// <name>_<W>x<H>.png (scripts/screenshots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/headless_engine.h"

namespace tamrix::test {

struct ScreenSize {
  int width, height;
};

// Video on at one window size.
inline HarnessOptions walkOptions(ScreenSize size) {
  HarnessOptions o;
  o.video = true;
  o.width = size.width;
  o.height = size.height;
  return o;
}

// The frame just drawn, checked to be at the size and saved when pictures are asked for.
inline void walkShot(HeadlessEngine& h, ScreenSize size, const std::string& name) {
  const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS");
  EXPECT_EQ(h.frame().width, size.width) << name;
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

// The portrait reference and a landscape window.
inline const auto kWalkSizes = ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720});

}  // namespace tamrix::test
