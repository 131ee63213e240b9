/*
 * Runs the quit steps in a fixed order after reading the engine-kill setting from the settings
 * file. Each step after the tray icon is wrapped, so a std::exception from it is swallowed.
 */
#include "core/procwatch/quit_procedure.h"

#include <exception>

#include "core/settings/program_settings.h"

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

}  // namespace

void ttt_v(const std::string& settingsFile, const QuitSteps& steps) {
    if (steps.TrayIconRemove) steps.TrayIconRemove();
    bool killEngine = false;
    try {
        // A settings file that throws while being read counts as not killing the engine.
        killEngine = ProgramSettings(settingsFile).KillEngineAtQuit();
    } catch (const std::exception&) {
        killEngine = false;
    }
    RunSkippingFailure(steps.StopPlayback);
    if (killEngine) RunSkippingFailure(steps.KillQvodProcesses);
    RunSkippingFailure(steps.CancelTransfer);
    RunSkippingFailure(steps.UnloadForms);
    RunSkippingFailure(steps.ShowExitPopupIfWanted);
}

}  // namespace tevano
