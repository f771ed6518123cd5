#pragma once
// EmailButton: opens its address with the platform's URL opener.
#include <string>

#include "platform/scene/component.h"

namespace tamrix {

class EmailButton : public ComponentOf<EmailButton> {
 public:
  std::string emailAddress;

  void OnClick();
};

}  // namespace tamrix
