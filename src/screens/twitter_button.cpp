#include "screens/twitter_button.h"

#include "platform/services/url_opener.h"

namespace tamrix {

void TwitterButton::OnClick() { openUrl(twitterURL); }

}  // namespace tamrix
