// The store screenshot tool: six RGB files at the store sizes (swapped in landscape), the
// UI and a filled letterbox in them, numbering after earlier files, and game time never
// left frozen, whether the capture succeeds, cannot write or is stopped.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/take_screenshot.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

namespace fs = std::filesystem;

// Opaque blue, which the pixel checks read back as 0x0000ffff: red in the top byte, alpha in the
// lowest. The UI bar's red reads as 0xff0000ff.
constexpr Color kBackground{0, 0, 1, 1};

// A file that cannot be opened gives an empty vector, not an error; header() then turns that into
// a Png no check accepts.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its integers high byte first: 00 00 03 00 gives 768. Each byte is widened before its
// shift so that a high bit never lands in the sign of an int. The caller must make sure that at +
// 3 is inside the data.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Png {
  std::uint32_t width = 0, height = 0;
  // Not a PNG colour type, so a missing or short file fails the comparison with 2.
  int colourType = -1;
};
// Reads fixed offsets: 8 signature bytes, then 4 of chunk length and 4 of chunk type, put the
// width at 16, the height at 20 and the colour type at 25, hence the minimum of 26 bytes. The
// signature itself is not checked.
Png header(const fs::path& p) {
  const auto b = readBytes(p);
  if (b.size() < 26) return {};
  return {be32(b, 16), be32(b, 20), b[25]};
}

class StoreScreenshots : public ::testing::Test {
 protected:
  StoreScreenshots() : h_(options()) {}
  static HarnessOptions options() {
    HarnessOptions o;
    o.video = true;
    o.width = 360;
    o.height = 640;
    return o;
  }
  // Called by each test rather than from the constructor, so that a test can first put files in
  // the output folder.
  void build() {
    h_.buildScene("s", [this](Scene& s) {
      auto& cam = s.createObject("Main Camera").addComponent<Camera>();
      cam.transform().setLocalPosition({0, 0, -10});
      cam.backgroundColor = kBackground;
      // UI: a bar over the top tenth of the screen.
      auto& canvas = s.createObject("UI");
      canvas.addComponent<Canvas>();
      auto& bar = canvas.createChild("Bar").addComponent<RectTransform>();
      // Anchors from 0.9 to 1 with no extra size make the bar follow the canvas at every picture
      // size.
      bar.anchorMin = {0, 0.9f};
      bar.anchorMax = {1, 1};
      bar.sizeDelta = {0, 0};
      bar.sceneObject().addComponent<Image>().color = {1, 0, 0, 1};
      auto& tool = s.createObject("TakeScreenshot").addComponent<TakeScreenshot>();
      tool.outputDirectory = out_;
      tool_ = &tool;
    });
  }
  // Only queues the key; the tool sees it in the next step().
  void pressK() { h_.engine().input().push({InputEvent::Kind::KeyDown, TakeScreenshot::kCaptureKey, {}}); }
  // The limit of 30 frames makes a capture that never ends fail instead of hanging. The ASSERT
  // leaves only this helper, so the calling test goes on to its own checks.
  void runCapture() {
    for (int i = 0; i < 30 && tool_->capturing(); ++i) h_.step();
    ASSERT_FALSE(tool_->capturing());
  }
  // Nothing is put between folder and number, so the folder text in the table has to bring its own
  // separator.
  fs::path file(std::size_t row, int n) const {
    return fs::path(out_) / (std::string(TakeScreenshot::kTargets[row].folder) + std::to_string(n) + ".png");
  }

  HeadlessEngine h_;
  TempDir temp_;
  // Built from temp_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string out_ = temp_.path() + "/shots";
  TakeScreenshot* tool_ = nullptr;
};

TEST_F(StoreScreenshots, KWritesSixRgbFilesNumberedAfterEarlierOnesAndRestoresTime) {
  // Only one folder holds earlier pictures, 0 and 1, yet every size is expected to continue at 2:
  // the number is shared by the whole set.
  fs::create_directories(out_ + "/listing/3.5");
  std::ofstream(out_ + "/listing/3.5/0.png") << "x";
  std::ofstream(out_ + "/listing/3.5/1.png") << "x";
  build();
  EXPECT_FALSE(fs::exists(out_ + "/listing/ipad"));  // nothing made before a capture
  // Half speed rather than 1, so that resetting to normal speed would not pass for restoring the
  // earlier value.
  h_.engine().time().setTimeScale(0.5f);
  pressK();
  h_.step();
  ASSERT_TRUE(tool_->capturing());
  EXPECT_EQ(Time::timeScale(), 0);
  pressK();  // a second press during the capture adds nothing
  runCapture();
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(tool_->filesWritten(), 6);
  EXPECT_EQ(tool_->currentscreenNumber, 3);
  for (std::size_t row = 0; row < TakeScreenshot::kTargets.size(); ++row) {
    const auto& t = TakeScreenshot::kTargets[row];
    const Png png = header(file(row, 2));
    EXPECT_EQ(png.width, static_cast<std::uint32_t>(t.width)) << t.folder;
    EXPECT_EQ(png.height, static_cast<std::uint32_t>(t.height)) << t.folder;
    EXPECT_EQ(png.colourType, 2) << t.folder << " must have no alpha channel";
    // A number 3 here would mean that the second press had started another set.
    EXPECT_FALSE(fs::exists(file(row, 3))) << t.folder;
  }
  // The iPad picture is wider than the reference shape: letterbox left and right, filled
  // with the background, the UI bar laid out across the viewport.
  const PixelImage ipad = decodeImage(readBytes(file(4, 2)));
  // The columns below depend on this width: 5 is in the left letterbox strip and 384 is the
  // middle. Rows count from the top, so row 30 meets the bar and row 500 lies below it.
  ASSERT_EQ(ipad.width, 768);
  EXPECT_EQ(ipad.pixel(5, 500), 0x0000ffffu);
  EXPECT_EQ(ipad.pixel(384, 30), 0xff0000ffu);
  EXPECT_EQ(ipad.pixel(384, 500), 0x0000ffffu);
}

TEST_F(StoreScreenshots, LandscapeSwapsEverySize) {
  build();
  tool_->LandscapeScreenshots = true;
  ASSERT_TRUE(tool_->startCapture());
  runCapture();
  for (std::size_t row = 0; row < TakeScreenshot::kTargets.size(); ++row) {
    const Png png = header(file(row, 0));
    EXPECT_EQ(png.width, static_cast<std::uint32_t>(TakeScreenshot::kTargets[row].height));
    EXPECT_EQ(png.height, static_cast<std::uint32_t>(TakeScreenshot::kTargets[row].width));
  }
}

TEST_F(StoreScreenshots, AnUnwritableFolderLogsAndLeavesTimeRunning) {
  // A plain file at this path stops any folder from being made under it, whatever rights the user
  // running the test has.
  std::ofstream(out_) << "a file where the folder should be";
  build();
  // The start still succeeds; the failure shows only when a picture is written.
  ASSERT_TRUE(tool_->startCapture());
  runCapture();
  EXPECT_EQ(tool_->filesWritten(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  const std::vector<std::string> log = HeadlessEngine::log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
    // rfind from position 0 tests for a prefix. The text after the bracket is left out of the
    // comparison.
    return l.rfind("png: cannot write " + file(0, 0).string() + " (", 0) == 0;
  }));
}

TEST_F(StoreScreenshots, AStoppedCaptureLeavesTimeRunning) {
  build();
  ASSERT_TRUE(tool_->startCapture());
  h_.step();
  ASSERT_TRUE(tool_->capturing());
  ASSERT_EQ(Time::timeScale(), 0);
  tool_->sceneObject().setActive(false);  // stops its tasks midway
  // Checked before another step: the deactivation itself has to restore time, as the stopped tasks
  // can no longer do it. The check after the step shows that nothing freezes it again.
  EXPECT_EQ(Time::timeScale(), 1);
  h_.step();
  EXPECT_EQ(Time::timeScale(), 1);
  // Fewer than six files proves that the capture was cut short and had not simply finished.
  EXPECT_LT(tool_->filesWritten(), 6);
}

}  // namespace
}  // namespace tamrix::test
