#pragma once

#include <functional>
#include <string>

namespace tevano {

// The steps of quitting that belong to other parts of the program. A step left empty is not
// there yet and is skipped.
struct QuitSteps {
    std::function<void()> TrayIconRemove;
    std::function<void()> StopPlayback;  // transport stop: stores the playing position
    std::function<void()> KillQvodProcesses;
    std::function<void()> CancelTransfer;
    std::function<void()> UnloadForms;
    std::function<void()> ShowExitPopupIfWanted;
};

// The quit procedure `ttt_v`: the icon goes first, then every later step runs even when an
// earlier one fails. Processes are stopped only when the setting `qvodk` is 2.
void ttt_v(const std::string& settingsFile, const QuitSteps& steps);

}  // namespace tevano
