#pragma once
// TakeScreenshot: the maintainers' store-listing tool. A press of K (or start()) freezes
// game time and renders the main camera's view, UI included, at the six store sizes, each
// written as <outputDirectory>/listing/<device>/<n>.png (RGB: stores refuse alpha). The app
// adds it only when asked to on its command line.
#include <array>
#include <functional>
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/signal.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_slot.h"

namespace tamrix {

class TakeScreenshot : public ComponentOf<TakeScreenshot> {
 public:
  struct Target {
    const char* folder;
    int width;
    int height;
  };
  // In the order rendered.
  static constexpr std::array<Target, 6> kTargets{{{"listing/3.5/", 640, 960},
                                                   {"listing/4/", 640, 1096},
                                                   {"listing/4.7/", 750, 1334},
                                                   {"listing/5.5/", 1242, 2208},
                                                   {"listing/ipad/", 768, 1004},
                                                   {"listing/ipadPRO/", 2048, 2732}}};
  static constexpr int kCaptureKey = 'k';

  bool LandscapeScreenshots = false;  // every width and height swapped
  int currentscreenNumber = 0;        // number in the next file names
  std::string outputDirectory = ".";  // "listing" is made under it, on the first capture
  // Connected by the app: lays the scene out for a picture of this size before it is
  // drawn (a landscape picture is arranged as a landscape window would be); the screen's
  // own arrangement comes back on the next frame.
  Signal<int, int> arrangeFor;  // width, height

  void update() override;

  // Creates "listing" and its device folders under outputDirectory, then moves
  // currentscreenNumber past the files earlier runs left in "listing/3.5/".
  void CreateAllDirectories();
  // Creates dir (relative to outputDirectory) unless it exists; false with a log line.
  bool createDir(const std::string& dir);
  FrameTask takeAllScreenShots();
  FrameTask TakeHQScreenshot(std::string path, int resWidth, int resHeight);

  // Starts a capture unless one is running (a second press adds nothing); false then.
  bool startCapture();
  bool capturing() const { return capture_.running(); }
  // Files written by the last capture that ran to its end, and by the one running.
  int filesWritten() const { return written_; }

 private:
  std::string under(const std::string& relative) const;

  TaskSlot capture_;
  bool directoriesMade_ = false;
  int written_ = 0;
};

}  // namespace tamrix
