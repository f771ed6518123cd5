#pragma once
// TwitterButton: opens its address with the platform's URL opener.
#include <string>

#include "platform/scene_graph/component.h"

namespace tamrix {

class TwitterButton : public ComponentOf<TwitterButton> {
 public:
  std::string twitterURL;

  void OnClick();
};

}  // namespace tamrix
