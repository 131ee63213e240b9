#pragma once

namespace tevano {

// Whether the pane (a PaneEvents::Pane) may start media without a user gesture. The web player
// and live pane and the two ad slots play what their pages start, since the click that chose the
// item was made in another pane; the catalogue, side, search and list panes keep the gesture rule.
bool PaneStartsMediaByItself(int pane);

}  // namespace tevano
