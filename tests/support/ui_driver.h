#pragma once
// Pressing widgets by name: a press and a release through the input queue at the centre of
// the widget's screen rectangle, one frame each, as a finger would; and pressing keys.
#include <string>

#include "support/headless_engine.h"

namespace tamrix::test {

// false when no active object of that name with a RectTransform under a canvas exists.
bool click(HeadlessEngine& h, const std::string& objectName, int finger = 0);

// A key press (a platform Key code) through the input queue, then one frame.
void pressKey(HeadlessEngine& h, int key);

}  // namespace tamrix::test
