#include "shop/scroll_handler.h"

#include <cmath>

#include "platform/input/input.h"

namespace tamrix {

namespace {
constexpr float kDecayPerFrame = 3;
constexpr float kStopBelow = 5;
}  // namespace

void ScrollHandler::update() {
  decreaseScrollPower();
  const Pointer pointer = Input::pointer();
  if (!pointer.held) {
    isScrolling = false;
    return;
  }
  newMousePosition = pointer.position.x;
  if (isScrolling) {
    positionVariation = newMousePosition - previousMousePosition;
    scrollPower = positionVariation;
  } else {
    // A new press starts from rest: the last press's final change must not move the row.
    positionVariation = 0;
  }
  previousMousePosition = newMousePosition;
  isScrolling = true;
}

void ScrollHandler::decreaseScrollPower() {
  // std::rint rounds halves to the even integer (the default rounding mode).
  if (scrollPower > 0) {
    scrollPower -= kDecayPerFrame;
    if (std::rint(scrollPower) < kStopBelow) scrollPower = 0;
  } else if (scrollPower < 0) {
    scrollPower += kDecayPerFrame;
    if (std::rint(scrollPower) > -kStopBelow) scrollPower = 0;
  }
}

}  // namespace tamrix
