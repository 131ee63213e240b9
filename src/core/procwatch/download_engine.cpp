/*
 * Chooses the engine's start folder, starts the engine only when no process name contains its file
 * name, and ends player and engine processes whose names match exactly, ignoring case.
 */
#include "core/procwatch/download_engine.h"

#include <filesystem>

#include "core/procwatch/find_process_id.h"
#include "core/procwatch/terminate_processes.h"

namespace tevano {

std::string EngineStartFolder(const std::string& known, const std::string& stored,
                              const std::string& shippedFolder) {
    if (!known.empty()) return known;
    if (!stored.empty()) return stored;
    std::error_code error;
    if (!shippedFolder.empty() &&
        std::filesystem::is_regular_file(shippedFolder + kTerminalProcess, error)) {
        return shippedFolder;
    }
    return "";
}

bool StartDownloadEngine(ProcessTable& table, ProgramLauncher& launcher,
                         const std::string& folder) {
    if (folder.empty() || FindProcessId(table, kTerminalProcess) != 0) return false;
    launcher.StartDetached(folder + kTerminalProcess, {}, ProgramLauncher::Window::Minimized);
    return true;
}

void StopQvodProcesses(ProcessTable& table) {
    TerminateAllByName(table, kPlayerProcess);
    TerminateAllByName(table, kTerminalProcess);
}

}  // namespace tevano
