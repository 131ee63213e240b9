#pragma once

#include <string>

namespace tevano {

class MessageBox;
class NetworkAdapters;
class PlayerCheck;
class ProgramLauncher;

struct StartupServices {
    PlayerCheck& player;
    MessageBox& messages;
    ProgramLauncher& launcher;
    const NetworkAdapters& adapters;
};

// The program's entry sequence before any window exists: the player check (offering the
// player's download page when it is missing), first-run settings or their repair, and the list
// files and pages that are missing, all in app_path. Each failing file step is skipped. Returns
// whether the main window is to be shown; false when the player is missing and the program ends,
// with nothing created.
bool RunStartupSequence(const std::string& app_path, const std::string& player_download_url,
                        StartupServices services);

}  // namespace tevano
