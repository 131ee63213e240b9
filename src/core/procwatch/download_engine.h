#pragma once

#include <string>

#include "core/platform/process_table.h"
#include "core/platform/program_launcher.h"

namespace tevano {

// The folder the download engine is started from: the first of known, stored (`qvodw`) that is
// not "", else shippedFolder (the program's own engine) when an engine lies there; "" when none
// is known. Every folder ends in "/".
std::string EngineStartFolder(const std::string& known, const std::string& stored,
                              const std::string& shippedFolder);

// Starts folder + "QvodTerminal.exe" minimised and without waiting, unless an engine of this
// user runs already or the folder is "". True when a start was made; a failed start is ignored
// and tried again by the next check or play.
bool StartDownloadEngine(ProcessTable& table, ProgramLauncher& launcher, const std::string& folder);

// Stops the stand-alone player and the download engine: every process of the user with either
// name. Run before the download folder moves, so no engine writes into the old one.
void StopQvodProcesses(ProcessTable& table);

}  // namespace tevano
