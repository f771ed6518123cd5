#pragma once
// One move by touches, where the demo bot would put it: press on the piece, drag, lift.
// The bot is the executable's own (tamrix_app), which these tests link.
#include "app/demo_bot.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo.h"
#include "support/headless_engine.h"

namespace tamrix::test {

// True when the move was placed (the score rose).
inline bool placeOnePiece(HeadlessEngine& h, int finger = 4) {
  const DemoBot::Move m = DemoBot::chooseMove();
  if (!m.piece) return false;
  const int before = ScoreHandler::instance->score;
  const Vec2 from = m.piece->originalSpawnPos.xy();
  const Vec2 to{m.origin.x, m.origin.y - m.piece->liftAboveFinger()};
  h.touch(finger).began(from);
  h.step();
  for (int i = 1; i <= 10; ++i) {
    h.touch(finger).moved(from + (to - from) * (static_cast<float>(i) / 10));
    h.step();
  }
  h.touch(finger).ended(to);
  h.step();
  return ScoreHandler::instance->score > before;
}

}  // namespace tamrix::test
