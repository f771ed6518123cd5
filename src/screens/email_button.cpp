#include "screens/email_button.h"

namespace tamrix {

void EmailButton::OnClick() {}

}  // namespace tamrix
