#pragma once
// The result screen's "New best!": a banner over the panel's title and the blocks that burst
// out of it, built on the panel after everything else so that they draw on top.
#include "platform/core/math.h"

namespace tamrix {

class NewBestCelebration;
class SceneObject;

NewBestCelebration& buildNewBestCelebration(SceneObject& panel, SceneObject& title, Vec2 at);

}  // namespace tamrix
