#pragma once
// FacebookButton: opens its address with the platform's URL opener.
#include <string>

#include "platform/scene_graph/component.h"

namespace tamrix {

class FacebookButton : public ComponentOf<FacebookButton> {
 public:
  std::string facebookPageUrl;

  void OnClick();
};

}  // namespace tamrix
