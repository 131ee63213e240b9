#pragma once

#include <QLoggingCategory>

namespace tevano::app {

// The program's logging categories. Quiet by default; QT_LOGGING_RULES="tevano.*=true" in the
// environment turns them all on (or one of them, by its name).
Q_DECLARE_LOGGING_CATEGORY(lcTransfer)  // tevano.transfer: failed service requests
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)    // tevano.player: refused media addresses
Q_DECLARE_LOGGING_CATEGORY(lcEngine)    // tevano.engine: what the media engine could not play
Q_DECLARE_LOGGING_CATEGORY(lcFiles)     // tevano.files: file rewrites that failed
Q_DECLARE_LOGGING_CATEGORY(lcMpris)     // tevano.mpris: why the media keys' service is off

// Sends the core's log lines to these categories.
void InstallCoreLog();

}  // namespace tevano::app
