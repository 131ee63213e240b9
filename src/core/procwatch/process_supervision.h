#pragma once

#include <string>

#include "core/mainwindow/ba1.h"
#include "core/platform/process_table.h"
#include "core/platform/program_launcher.h"

namespace tevano {

// The supervision of the player's helper programs: the check that Timer3 runs once after load
// and after each hand-over (learn the engine's folder, end a stand-alone player unless allowed,
// start the engine), and the quit step that stops both. It gives the form's Timer3 and the quit
// procedure's process step their handlers while it lives.
class ProcessSupervision {
public:
    // shippedEngineFolder: the folder of the engine that comes with the program, ending in "/",
    // used when no other folder is known.
    ProcessSupervision(BA1& form, ProcessTable& table, ProgramLauncher& launcher,
                       std::string shippedEngineFolder);
    ~ProcessSupervision();
    ProcessSupervision(const ProcessSupervision&) = delete;
    ProcessSupervision& operator=(const ProcessSupervision&) = delete;

    // The tick of Timer3: one check per enabling.
    void PlayerProcessCheck();
    // The quit step with `qvodk` = 2: the first stand-alone player and the first engine end.
    void KillQvodProcesses();

private:
    BA1& m_form;
    ProcessTable& m_table;
    ProgramLauncher& m_launcher;
    std::string m_shippedEngineFolder;
};

}  // namespace tevano
