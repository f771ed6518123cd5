/*
 * Runs the guiding hand as an endless loop of nested tasks: fade in, glide, fade out. Guide starts
 * the loop and StopMoveAndHide ends it; the fades share the sprite's current colour, each starting
 * from what the last one left.
 */
#include "tutorial/tutorial_hand.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"

namespace tamrix {
namespace {

Color blend(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// How far one frame moves a timed step; a zero duration finishes at once (no 0 / 0).
float stepOf(float duration) { return duration > 0 ? Time::deltaTime() / duration : 2.0f; }

}  // namespace

void TutorialHand::awake() {
  sr = sceneObject().getComponentInChildren<SpriteRenderer>(false);
  // Read before any fade has touched the sprite, since every fade-in ends on this colour.
  originalColor = color();
}

void TutorialHand::remap(const CloneMap& map) { map.remap(sr); }

Color TutorialHand::color() const { return sr ? sr->color : Color{}; }
void TutorialHand::setColor(Color c) {
  if (sr) sr->color = c;
}

void TutorialHand::Guide(Vec3 startPos, Vec3 endPos) {
  // Stops the old loop together with the fade or glide it waits for; otherwise two loops would
  // move the same hand.
  stopAllTasks();
  guide_ = startTask(MoveAndFade(startPos, endPos));
}

FrameTask TutorialHand::MoveAndFade(Vec3 startPos, Vec3 endPos) {
  // The loop and its fades are this hand's tasks: they end with it, so `this` holds.
  for (;;) {
    SetTransparent();
    transform().setPosition(startPos);
    co_await startTask(DOFadeIn());
    co_await startTask(LerpTowardsTarget(startPos, endPos, translationVelocity));
    co_await startTask(DOFadeOut());
    co_await endOfFrame();
  }
}

FrameTask TutorialHand::DOFadeIn() { return DOFade(color(), originalColor, fadeDuration); }

FrameTask TutorialHand::DOFadeOut() {
  Color clear = color();
  clear.a = 0;
  return DOFade(color(), clear, fadeDuration);
}

FrameTask TutorialHand::DOFade(Color startColor, Color endColor, float duration) {
  float t = 0;
  for (;;) {
    setColor(blend(startColor, endColor, clamp01(t)));
    // With a duration of 0.5 s and frames of 0.25 s, t goes 0, 0.5, 1: the first pass draws the
    // start, the second the middle and then at once the exact end colour, which stays for one
    // frame before the task ends.
    t += stepOf(duration);
    if (t >= 1) setColor(endColor);
    co_await endOfFrame();
    if (t >= 1) co_return;
  }
}

FrameTask TutorialHand::LerpTowardsTarget(Vec3 startPos, Vec3 endPos, float duration) {
  float t = 0;
  for (;;) {
    const float k = clamp01(t);
    // z is held at 0 on the way; only the last assignment takes z from endPos.
    transform().setPosition({lerp(startPos.x, endPos.x, k), lerp(startPos.y, endPos.y, k), 0});
    t += stepOf(duration);
    if (t >= 1) transform().setPosition(endPos);
    co_await endOfFrame();
    if (t >= 1) co_return;
  }
}

void TutorialHand::SetTransparent() {
  Color c = color();
  c.a = 0;
  setColor(c);
}

void TutorialHand::StopMoveAndHide() {
  // The tasks stop first, as a fade still running would write its own alpha over the transparent
  // one.
  stopAllTasks();
  SetTransparent();
}

}  // namespace tamrix
