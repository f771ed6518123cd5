/*
 * Builds the hidden label that shows a clear's points and combo, on a screen canvas switched to
 * draw through the scene's camera. The camera is looked up once during the build, so it has to
 * exist by then. The feedback component receives the canvas and the label's frame, and the texts
 * start out empty.
 */
#include "scene_builders/clear_feedback_setup.h"

#include "board/clear_feedback.h"
#include "platform/render/camera.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/screen_kit.h"
#include "session/draw_order.h"

namespace tamrix {
namespace {

constexpr Vec2 kFloatSize{420, 150};
constexpr Vec2 kPointsAt{0, 22};
constexpr Vec2 kPointsSize{420, 80};
constexpr int kPointsFontSize = 56;
// A dark copy under the points keeps a light or dark piece colour readable on any board.
constexpr Vec2 kShadowOffset{3, -3};
constexpr Color kShadowColour{0, 0, 0, 0.7f};
constexpr Vec2 kComboAt{0, -42};
constexpr Vec2 kComboSize{420, 50};

}  // namespace

using namespace screen_kit;

ClearFeedback& buildClearFeedback(Scene& scene) {
  SceneObject& root = screen(scene, "ClearFeedback", DrawOrder::kClearFeedback);
  // Dereferenced without a test: the screen helper must have put a Canvas on the root.
  Canvas& canvas = *root.getComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas.worldCamera = scene.findComponent<Camera>(true);
  ClearFeedback& feedback = root.addComponent<ClearFeedback>();
  feedback.canvas = &canvas;

  RectTransform& floating = widget(root, "ClearPoints", {0, 0}, kFloatSize);
  CanvasGroup& group = floating.sceneObject().addComponent<CanvasGroup>();
  group.blocksRaycasts = false;  // a press under a rising label still picks the piece there
  group.interactable = false;
  SceneObject& o = floating.sceneObject();
  // Each shadow is created before the text it belongs to and sits 3 right and 3 down of it: the
  // points at (0, 22) have theirs at (3, 19).
  label(o, "PointsShadow", kPointsAt + kShadowOffset, kPointsSize, "", kPointsFontSize, kShadowColour, true);
  label(o, "Points", kPointsAt, kPointsSize, "", kPointsFontSize, kWhite, true);
  label(o, "ComboShadow", kComboAt + kShadowOffset, kComboSize, "", kLabelSize, kShadowColour, true);
  label(o, "Combo", kComboAt, kComboSize, "", kLabelSize, kAccent, true);
  // Only the template is switched off; the root with its canvas and component keeps its state.
  floating.sceneObject().setActive(false);
  feedback.labelTemplate = &floating;
  return feedback;
}

}  // namespace tamrix
