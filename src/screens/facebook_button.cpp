/*
 * Passes the page address on as it stands, adding no scheme.
 */
#include "screens/facebook_button.h"

#include "platform/services/services.h"

namespace tamrix {

void FacebookButton::OnClick() { Services::openUrl(facebookPageUrl); }

}  // namespace tamrix
