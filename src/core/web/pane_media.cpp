/*
 * Only Web2, Web7 and Web8 may start media without a user gesture.
 */
#include "core/web/pane_media.h"

#include "core/web/pane_events.h"

namespace tevano {

bool PaneStartsMediaByItself(int pane) {
    return pane == PaneEvents::Web2 || pane == PaneEvents::Web7 || pane == PaneEvents::Web8;
}

}  // namespace tevano
