#include "procwatch/quit_procedure.h"

#include <exception>

#include "settings/ini_file.h"

namespace tevano {

namespace {

void RunSkippingFailure(const std::function<void()>& step) {
    if (!step) return;
    try {
        step();
    } catch (const std::exception&) {
        // A failing step is skipped; quitting goes on.
    }
}

int ToInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void ttt_v(const std::string& settingsFile, const QuitSteps& steps) {
    if (steps.TrayIconRemove) steps.TrayIconRemove();
    int k = 0;
    try {
        k = ToInt(ReadIni(settingsFile, "S_q", "qvodk", "0"));
    } catch (const std::exception&) {
        k = 0;
    }
    RunSkippingFailure(steps.StopPlayback);
    if (k == 2) RunSkippingFailure(steps.KillQvodProcesses);
    RunSkippingFailure(steps.CancelTransfer);
    RunSkippingFailure(steps.UnloadForms);
    RunSkippingFailure(steps.ShowExitPopupIfWanted);
}

}  // namespace tevano
