/*
 * Forwards a click to the URL opener, with twitterURL exactly as it is then set.
 */
#include "screens/twitter_button.h"

#include "platform/services/services.h"

namespace tamrix {

void TwitterButton::OnClick() { Services::openUrl(twitterURL); }

}  // namespace tamrix
