#pragma once
// The authored records of the tutorial: one TutorialSettings per tutorial (its prepared
// board, its pieces and its steps), one TutorialStep per guided move. Plain data.
#include <vector>

#include "board/inspector_grid.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/core/math.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class OnCompletedGraphic;
class TetrimoSpawnPoint;

struct TutorialStep {
  Vec2 handStartPosition;  // world: over the piece to drag
  Vec2 handEndPosition;    // world: where the finger must be for the piece to land
  Ref<TetrimoSpawnPoint> clickableSpawnPoint;
  InspectorGrid fillableGridPieces;  // lit cells, the only ones a piece may land on
};

struct TutorialSettings {
  std::vector<TetrimoTemplate> tetrimoToSpawn;    // one per spawn point, in point order
  InspectorGrid tutorialGridPiecesConfiguration;  // true: the cell starts filled
  std::vector<TutorialStep> tutorialSteps;
  Ref<OnCompletedGraphic> onCompletedGraphic;
};

}  // namespace tamrix
