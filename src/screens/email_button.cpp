#include "screens/email_button.h"

#include "platform/services/url_opener.h"

namespace tamrix {

void EmailButton::OnClick() { openUrl("mailto:" + emailAddress); }

}  // namespace tamrix
