/*
 * Sends the player to the store page through the platform's URL opener, after a case-sensitive
 * prefix check that also refuses an address shorter than the prefix.
 */
#include "services/rate_manager.h"

#include <string_view>

#include "platform/log/log.h"
#include "platform/services/services.h"

namespace tamrix {

void RateManager::rateGame() { openStorePage(kStorePageUrl); }

bool RateManager::openStorePage(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) {
    logLine("refused to open the store page: not an https address");
    return false;
  }
  return Services::openUrl(url);
}

}  // namespace tamrix
