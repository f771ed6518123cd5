/*
 * Plays the banner and the burst as one task held in task_, so that Hide can cut it short at
 * either phase. Play swaps the title for the banner, and DOPlay drives both phases by elapsed game
 * time. The banner stays up after the task ends; Hide, also called on disabling, brings the title
 * back.
 */
#include "screens/new_best_celebration.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "session/play_options.h"

namespace tamrix {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTurns = 1.5f;  // each block turns this often on its way

void setAlpha(RectTransform& r, float a) {
  if (CanvasGroup* g = r.sceneObject().getComponent<CanvasGroup>()) g->alpha = a;
}

}  // namespace

void NewBestCelebration::remap(const CloneMap& map) { map.remap(banner, title, particles); }

void NewBestCelebration::onDisable() { Hide(); }

bool NewBestCelebration::shown() const { return banner && banner->sceneObject().activeSelf(); }

void NewBestCelebration::Play() {
  if (!banner) return;
  if (title) title->setActive(false);
  banner->sceneObject().setActive(true);
  task_ = startTask(DOPlay(PlayOptions::reduceMotion()));
}

void NewBestCelebration::Hide() {
  task_.stop();
  if (banner) banner->sceneObject().setActive(false);
  if (title) title->setActive(true);
  for (auto& p : particles)
    if (p) p->sceneObject().setActive(false);
}

FrameTask NewBestCelebration::DOPlay(bool calm) {
  Ref<RectTransform> b = banner;
  // The banner pops up from nothing, or with calmer motion fades in at its size.
  for (float t = 0;; t += Time::deltaTime() / kBannerSeconds) {
    if (!b) co_return;
    // Capped and written before the end test, so a frame that overshoots still lands exactly on
    // full size or full alpha.
    const float k = std::min(t, 1.0f);
    b->setLocalScale(calm ? Vec3{1, 1, 1} : Vec3{k, k, 1});
    setAlpha(*b, calm ? k : 1);
    if (t >= 1) break;
    co_await endOfFrame();
  }
  if (calm) co_return;
  const Vec2 from = b->anchoredPosition;
  const std::size_t n = particles.size();
  for (auto& p : particles)
    if (p) p->sceneObject().setActive(true);
  // Evenly round the banner, every other block a little shorter, so the burst is the same
  // every time.
  for (float t = 0; t < 1; t += Time::deltaTime() / kBurstSeconds) {
    for (std::size_t i = 0; i < n; ++i) {
      RectTransform* p = particles[i].get();
      if (!p) continue;
      // The half step centres each block in its sector: with 8 blocks the first flies at 22.5
      // degrees, the second at 67.5.
      const float angle = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
      // Fast at first, then slowing: at t = 0.5 the last factor is 0.75, so even blocks are 225
      // units out and odd ones 157.5, while the fall has covered 40 of its 160.
      const float reach = kBurstReach * (i % 2 ? 0.7f : 1.0f) * (1 - (1 - t) * (1 - t));
      p->anchoredPosition = {from.x + std::cos(angle) * reach, from.y + std::sin(angle) * reach - kBurstFall * t * t};
      p->setLocalEulerAngles({0, 0, 360 * kTurns * t * (i % 2 ? -1.0f : 1.0f)});
      setAlpha(*p, 1 - t * t);
    }
    co_await endOfFrame();
  }
  // The loop ends without writing t = 1, so the blocks still have some alpha left until they are
  // deactivated here.
  for (auto& p : particles)
    if (p) p->sceneObject().setActive(false);
}

}  // namespace tamrix
