#include "screens/facebook_button.h"

namespace tamrix {

void FacebookButton::OnClick() {}

}  // namespace tamrix
