#include "screens/email_button.h"

#include "platform/services/services.h"
#include "screens/util.h"

namespace tamrix {

void EmailButton::OnClick() {
  // With no mail program to take the address, the player still gets to see it.
  const auto showAddress = [address = emailAddress] { Util::ShowPopUp(kPopupTitle, kPopupText + address); };
  if (!Services::openUrl("mailto:" + emailAddress, showAddress)) showAddress();
}

}  // namespace tamrix
