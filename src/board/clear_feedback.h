#pragma once
// ClearFeedback: what a move shows over the board and tells a screen reader. A clear's
// points rise from the cleared lines in the placed piece's colour, with "Combo ×N" under
// them when N moves in a row have cleared lines; every move says its clear and the score.
// Presentation only: the combo never changes what a move scores.
#include <string>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class Canvas;
class RectTransform;
class Text;

struct MoveShown {
  int lines = 0;             // rows and columns the move cleared
  int linePoints = 0;        // what the clear scored
  int score = 0;             // the score after the move
  Vec3 centre{};             // world centre of the cleared cells
  Color colour{1, 1, 1, 1};  // the placed piece's colour
};

class ClearFeedback : public ComponentOf<ClearFeedback, SceneSingleton<ClearFeedback>> {
 public:
  static constexpr float kRiseSeconds = 0.9f;
  static constexpr float kRiseUnits = 90;   // canvas units the points climb
  static constexpr float kFadeFrom = 0.6f;  // of the time: from here the label fades out

  // --- authored -------------------------------------------------------------------------
  Ref<Canvas> canvas;                // the camera canvas over the board
  Ref<RectTransform> labelTemplate;  // inactive, cloned per clear: "Points" and "Combo", each over a dark "…Shadow"

  void remap(const CloneMap& map) override;

  // A move of the game was made (one that cleared nothing ends a combo).
  void OnMove(const MoveShown& move);
  // A new or restored game starts without a combo.
  void ResetCombo() { combo_ = 0; }
  // Moves in a row that cleared lines, this one included.
  int combo() const { return combo_; }

  static std::string pointsText(int points);  // "+30"
  static std::string comboText(int combo);    // "Combo ×2"
  // "2 lines, 30 points. Combo 2. Score 153", or "Score 153" for a move that cleared nothing.
  static std::string announcement(const MoveShown& move, int combo);

 private:
  // One clear's label: rises and fades (or, with calmer motion, fades where it is), then goes.
  static FrameTask DORise(Ref<RectTransform> label, Vec2 from, bool rise);

  int combo_ = 0;
};

}  // namespace tamrix
