#pragma once

#include "core/mainwindow/ba1.h"
#include "core/platform/qvod_control.h"

namespace tevano {

// The cover over the video for one player state: playing shows the video, pause and connecting
// show the cover (with the ad page when it is enabled), every other state the bare cover.
void UpdatePlayerAdSlot(BA1& form, QvodControl* player, int state);

}  // namespace tevano
