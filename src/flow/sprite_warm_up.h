#pragma once
// SpriteWarmUp: decodes the art of the scene being loaded while the splash is up, a few
// milliseconds a frame from the second frame on, and has the drawing backend make what it
// needs to draw it (textures, in a window), so that building that scene and its first frame
// find both ready instead of making them after the splash.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene_graph/component.h"

namespace tamrix {

class SpriteWarmUp : public ComponentOf<SpriteWarmUp> {
 public:
  std::vector<std::string> folders;   // every PNG in these asset folders, in name order
  double frameBudgetSeconds = 0.004;  // of the clock's time; at least one sprite a frame

  void update() override;

  // Every listed sprite has been through the loader.
  bool finished() const { return listed_ && next_ == queue_.size(); }

 private:
  // Listed on the first frame that decodes, so the first frame does no more than before.
  std::vector<std::pair<std::string, std::string>> queue_;  // folder, name
  std::size_t next_ = 0;
  int frames_ = 0;
  bool listed_ = false;
};

}  // namespace tamrix
