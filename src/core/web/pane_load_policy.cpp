/*
 * Only the connecting and preparing play states count as still opening; every other state ends the
 * hold.
 */
#include "core/web/pane_load_policy.h"

#include "core/platform/qvod_control.h"

namespace tevano {

bool ItemStillOpening(int playState) {
    return playState == QvodControl::kConnecting || playState == QvodControl::kPreparing;
}

}  // namespace tevano
