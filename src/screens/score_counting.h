#pragma once
// The counting both score labels share: one unit at a time towards a score of the score
// keeper, waiting for the keeper when there is none.
#include "platform/task/frame_task.h"

namespace tamrix {

class ScoreHandler;

// Runs for as long as its owner (the label holding *shown and *delay) lives and is active.
// A delay of 0 or less shows the target at once.
FrameTask CountTowardsScore(double* shown, const float* delay, int (*target)(const ScoreHandler&));

}  // namespace tamrix
