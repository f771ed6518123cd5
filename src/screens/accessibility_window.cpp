/*
 * Shows the text size and on/off switches from PlayOptions; each click changes the option there
 * first, then show() redraws everything from it.
 */
#include "screens/accessibility_window.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "session/play_options.h"

namespace tamrix {

// Points a cloned window at its own labels and art, which show() writes to.
void AccessibilityWindow::remap(const CloneMap& map) {
  GUIWindow::remap(map);
  map.remap(textSizeState);
  map.remapEach(switches, &Switch::state, &Switch::art);
}

void AccessibilityWindow::onEnable() { show(); }

void AccessibilityWindow::OnTextSizeButtonClick() {
  PlayOptions::nextTextSize();
  show();
}

// An index past the last switch is ignored.
void AccessibilityWindow::OnSwitchClick(std::size_t index) {
  if (index >= switches.size()) return;
  PlayOptions::toggle(switches[index].key, switches[index].byDefault);
  show();
}

// Widgets left unset are skipped.
void AccessibilityWindow::show() {
  if (textSizeState) textSizeState->text = textSizeLabel(PlayOptions::textSizePercent());
  for (const Switch& s : switches) {
    const bool on = PlayOptions::on(s.key, s.byDefault);
    if (s.state) s.state->text = on ? kOnLabel : kOffLabel;
    if (s.art) s.art->sprite = on ? onArt : offArt;
  }
}

}  // namespace tamrix
