/*
 * Opens a mailto link built from the address at click time.
 */
#include "screens/email_button.h"

#include "platform/services/services.h"

namespace tamrix {

void EmailButton::OnClick() { Services::openUrl("mailto:" + emailAddress); }

}  // namespace tamrix
