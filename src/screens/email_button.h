#pragma once
// EmailButton: opens its address with the platform's URL opener; when nothing can open
// it, a popup shows the address instead.
#include <string>

#include "platform/scene_graph/component.h"

namespace tamrix {

class EmailButton : public ComponentOf<EmailButton> {
 public:
  static constexpr const char* kPopupTitle = "Contact";
  static constexpr const char* kPopupText = "Write to us at ";

  std::string emailAddress;

  void OnClick();
};

}  // namespace tamrix
