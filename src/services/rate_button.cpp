/*
 * Does nothing on a click while no RateManager is live.
 */
#include "services/rate_button.h"

#include "services/rate_manager.h"

namespace tamrix {

void RateButton::OnClick() {
  if (RateManager* rate = RateManager::instance.get()) rate->rateGame();
}

}  // namespace tamrix
