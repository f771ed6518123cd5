#include "screens/twitter_button.h"

namespace tamrix {

void TwitterButton::OnClick() {}

}  // namespace tamrix
