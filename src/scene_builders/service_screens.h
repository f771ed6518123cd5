#pragma once
// The game scene's services: the ad manager with the house-ad views (bottom banner strip,
// full-screen card), the leaderboard (kept across scene loads) with its screen, and the rate
// manager. Call while the scene is being built.
#include "platform/core/math.h"

namespace tamrix {

class Scene;
class SceneObject;
class Button;

void buildServices(Scene& scene);

// A leaderboard button (LeadaerboardButton) under `parent`, at `offset` from its centre.
Button& leaderboardButton(SceneObject& parent, Vec2 offset, float size);

}  // namespace tamrix
