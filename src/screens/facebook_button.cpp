#include "screens/facebook_button.h"

#include "platform/services/url_opener.h"

namespace tamrix {

void FacebookButton::OnClick() { openUrl(facebookPageUrl); }

}  // namespace tamrix
