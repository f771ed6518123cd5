/*
 * Turns each move into a spoken announcement and, when lines were cleared, a short-lived label
 * over the board. OnMove updates the combo count first, since the announcement and the label both
 * read it, then clones labelTemplate, fills in its texts and places it over the cleared cells.
 * From there DORise drives the clone frame by frame and destroys it at the end, so labels of quick
 * successive clears can overlap in time.
 */
#include "board/clear_feedback.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/announcer.h"
#include "platform/services/services.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "session/play_options.h"

namespace tamrix {
namespace {

constexpr float kFadeInPart = 0.2f;  // of the time, with calmer motion

Text* childText(SceneObject& o, const std::string& name) {
  for (SceneObject* c : o.children())
    if (c->name() == name) return c->getComponent<Text>();
  return nullptr;
}

// A label and the dark copy under it ("<name>Shadow"); no text hides both.
void setLabel(SceneObject& o, const std::string& name, const std::string& text) {
  for (const std::string& n : {name, name + "Shadow"})
    if (Text* t = childText(o, n)) {
      t->text = text;
      t->setEnabled(!text.empty());
    }
}

}  // namespace

void ClearFeedback::remap(const CloneMap& map) { map.remap(canvas, labelTemplate); }

std::string ClearFeedback::pointsText(int points) { return "+" + std::to_string(points); }

std::string ClearFeedback::comboText(int combo) { return "Combo ×" + std::to_string(combo); }

std::string ClearFeedback::announcement(const MoveShown& move, int combo) {
  std::string out;
  if (move.lines > 0) {
    out = std::to_string(move.lines) + (move.lines == 1 ? " line, " : " lines, ") + std::to_string(move.linePoints) +
          " points. ";
    if (combo >= 2) out += "Combo " + std::to_string(combo) + ". ";
  }
  return out + "Score " + std::to_string(move.score);
}

void ClearFeedback::OnMove(const MoveShown& move) {
  // Counted before the early returns, so a move without lines resets it even when there is no
  // canvas: clears of 1, 2, 0 and 1 lines give combos 1, 2, 0 and 1.
  combo_ = move.lines > 0 ? combo_ + 1 : 0;
  Services::announcer().announce(announcement(move, combo_));
  if (move.lines <= 0) return;
  Canvas* c = canvas.get();
  RectTransform* t = labelTemplate.get();
  Camera* cam = c ? c->targetCamera() : nullptr;
  if (!c || !t || !cam) return;

  SceneObject& copy = instantiate(t->sceneObject(),
                                  t->sceneObject().parent() ? *t->sceneObject().parent() : sceneObject());
  copy.setActive(true);
  setLabel(copy, "Points", pointsText(move.linePoints));
  // The shadow keeps its own colour. Alpha is fixed at 1 here; fading goes through the CanvasGroup
  // in DORise.
  if (Text* points = childText(copy, "Points")) points->color = {move.colour.r, move.colour.g, move.colour.b, 1};
  setLabel(copy, "Combo", combo_ >= 2 ? comboText(combo_) : std::string());
  // Where the cleared cells are on the canvas, as an offset from its centre.
  const Vec2 at = c->screenToCanvas(cam->worldToScreen(move.centre)) - c->size() * 0.5f;
  RectTransform* rect = copy.getComponent<RectTransform>();
  rect->anchoredPosition = at;
  startTask(DORise(rect, at, !PlayOptions::reduceMotion()));
}

// The label is held as a Ref and tested again after each wait, because the object may be destroyed
// between frames.
FrameTask ClearFeedback::DORise(Ref<RectTransform> label, Vec2 from, bool rise) {
  float t = 0;
  while (label && t < 1) {
    label->anchoredPosition = rise ? Vec2{from.x, from.y + kRiseUnits * t} : from;
    // Calmer motion: the label fades in and out where it is instead of climbing.
    const float in = rise ? 1 : std::min(1.0f, t / kFadeInPart);
    // At t = 0.8 this gives 1 - 0.2 / 0.4 = 0.5. The fade-in ends at t = 0.2, before this one
    // starts, so the two never overlap.
    const float out = t < kFadeFrom ? 1 : 1 - (t - kFadeFrom) / (1 - kFadeFrom);
    if (CanvasGroup* g = label->sceneObject().getComponent<CanvasGroup>()) g->alpha = std::min(in, out);
    t += Time::deltaTime() / kRiseSeconds;
    co_await endOfFrame();
  }
  if (label) destroy(label->sceneObject());
}

}  // namespace tamrix
