/*
 * Forwards each accessor to the free function of its service, so game code can reach the providers
 * through one class without including every service header.
 */
#include "platform/services/services.h"

#include "platform/services/ad_service.h"
#include "platform/services/games_service.h"
#include "platform/services/native_popup.h"
#include "platform/services/url_opener.h"

namespace tamrix {

AdService& Services::ads() { return tamrix::ads(); }
GamesService& Services::games() { return gamesService(); }
NativePopup& Services::popup() { return nativePopup(); }
UrlOpener& Services::urls() { return urlOpener(); }
bool Services::openUrl(const std::string& url) { return tamrix::openUrl(url); }

}  // namespace tamrix
