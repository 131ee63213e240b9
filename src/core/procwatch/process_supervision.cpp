#include "core/procwatch/process_supervision.h"

#include "core/procwatch/download_engine.h"
#include "core/procwatch/find_process_id.h"
#include "core/procwatch/terminate_processes.h"
#include "core/settings/ini_file.h"

namespace tevano {

ProcessSupervision::ProcessSupervision(BA1& form, ProcessTable& table, ProgramLauncher& launcher,
                                       std::string shippedEngineFolder)
    : m_form(form),
      m_table(table),
      m_launcher(launcher),
      m_shippedEngineFolder(std::move(shippedEngineFolder)) {
    m_form.Timer3.OnTick = [this] { PlayerProcessCheck(); };
    m_form.KillQvodProcesses = [this] { KillQvodProcesses(); };
}

ProcessSupervision::~ProcessSupervision() {
    m_form.Timer3.OnTick = nullptr;
    m_form.KillQvodProcesses = nullptr;
}

void ProcessSupervision::PlayerProcessCheck() {
    m_form.Timer3.Enabled = false;
    const ProgramSettings settings = m_form.Settings();
    const bool leavePlayer = settings.LeavePlayerRunning();

    const std::vector<ProcessInfo> processes = m_table.Processes();
    for (const ProcessInfo& p : processes) {
        if (!SameNameIgnoringCase(p.name, kPlayerProcess)) continue;
        // The folder of the executable, whatever the letter case of its name: cutting the exact
        // name out of the path would leave a file's path where a folder belongs.
        const std::string folder = FolderOfExecutable(p.executablePath);
        if (!folder.empty()) m_form.QvodFolder = folder;
        if (!leavePlayer) m_table.Terminate(p);
    }

    std::string enginePath;
    bool engineRuns = false;
    for (const ProcessInfo& p : processes) {
        if (!SameNameIgnoringCase(p.name, kTerminalProcess)) continue;
        engineRuns = true;
        enginePath = p.executablePath;  // the last one gives the folder
    }

    // Tray icons that ended processes leave behind go by themselves on this desktop.
    if (!engineRuns) {
        StartDownloadEngine(m_table, m_launcher,
                            EngineStartFolder(m_form.QvodFolder, settings.EngineFolder(),
                                              m_shippedEngineFolder));
    }
    if (m_form.QvodFolder.empty()) m_form.QvodFolder = FolderOfExecutable(enginePath);
    if (!m_form.QvodFolder.empty()) {
        WriteIni(m_form.SettingsFile, "S_q", "qvodw", m_form.QvodFolder);
    }
}

void ProcessSupervision::KillQvodProcesses() {
    KillFirstProcess(m_table, kPlayerProcess);
    KillFirstProcess(m_table, kTerminalProcess);
}

}  // namespace tevano
