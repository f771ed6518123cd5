#include "screens/score_counting.h"

#include "flow/score_handler.h"

namespace tamrix {

FrameTask CountTowardsScore(double* shown, const float* delay, int (*target)(const ScoreHandler&)) {
  auto goal = [&] { return static_cast<double>(target(*ScoreHandler::instance)); };
  for (;;) {
    // The label may come up before the score keeper, or outlive it: wait for one.
    if (!ScoreHandler::instance) {
      co_await endOfFrame();
      continue;
    }
    bool condition = *shown < goal() || *shown > goal();
    if (*delay <= 0) {
      *shown = goal();
      co_await endOfFrame();
      continue;
    }
    while (condition) {
      condition = *shown < goal();
      if (condition) *shown += 1;
      condition = *shown > goal();
      if (condition) *shown -= 1;
      co_await waitSeconds(*delay);
      if (!ScoreHandler::instance) break;  // the keeper went away during the wait
    }
    co_await endOfFrame();
  }
}

}  // namespace tamrix
