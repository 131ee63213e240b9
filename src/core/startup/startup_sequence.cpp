/*
 * Runs the program's start before any window exists. It first checks for the player; when the
 * player is missing it asks whether to open the download address and stops there. Otherwise it
 * drops temporaries left by cut-short rewrites, creates or repairs the settings file, makes sure
 * both list files exist and rebuilds their pages. PrepareSettings writes defaults on first run and
 * then, at every start, repairs each value it finds unusable.
 */
#include "core/startup/startup_sequence.h"

#include <optional>
#include <string_view>

#include "core/files/atomic_file.h"
#include "core/files/text_file.h"
#include "core/lists/list_fields.h"
#include "core/lists/play_lists.h"
#include "core/platform/message_box.h"
#include "core/platform/network_adapters.h"
#include "core/platform/player_check.h"
#include "core/platform/program_launcher.h"
#include "core/settings/ini_file.h"
#include "core/settings/program_settings.h"
#include "core/startup/machine_id.h"

namespace tevano {

namespace {

constexpr const char* kPlayerQuestion =
    "程序检测到您的电脑未安装快播(Qvod)播放器，是否要下载Qvod播放器？";

// An empty hardware-based id (no adapter, or a placeholder address) falls back to the
// time-and-random id, so the stored user name is never empty.
std::string ComputeMachineId(const NetworkAdapters& adapters) {
    std::string id = MachineId(adapters);
    return id.empty() ? FallbackMachineId() : id;
}

void PrepareSettings(const std::string& file, const NetworkAdapters& adapters) {
    if (!FileExists(file)) {
        const std::string id = ComputeMachineId(adapters);
        WriteIni(file, "main", "Name", "Tevano");
        WriteIni(file, "User", "Name", id);
        WriteIni(file, "Skin", "Num", "1");
        WriteIni(file, "Ver", "Name", "1.0");
        for (const auto& option : ProgramSettings::Options()) {
            WriteIni(file, "S_q", option.key, option.firstRun);
        }
    }

    const std::string user = ReadIni(file, "user", "Name", "0");
    const std::string version = ReadIni(file, "ver", "Name", "0");
    // "0" is the default passed to ReadIni here, so a missing user name and an empty one alike get
    // a new machine id.
    if (user == "0" || user.empty()) WriteIni(file, "User", "Name", ComputeMachineId(adapters));
    if (version != "1.0") WriteIni(file, "Ver", "Name", "1.0");
    for (const auto& option : ProgramSettings::Options()) {
        // Each option is read with "0" as its default and rewritten with its first-run value when
        // Usable rejects it. A missing key and an unusable value are therefore mended the same
        // way.
        if (!ProgramSettings::Usable(option.key, ReadIni(file, "S_q", option.key, "0"))) {
            WriteIni(file, "S_q", option.key, option.firstRun);
        }
    }
}

}  // namespace

bool RunStartupSequence(const std::string& app_path, const std::string& player_download_url,
                        StartupServices services) {
    if (services.player.Check(app_path) == PlayerCheck::Outcome::Missing) {
        const auto answer = services.messages.Show(
            kPlayerQuestion, "提示：", MessageBox::Buttons::YesNo, MessageBox::Icon::Question);
        if (answer == MessageBox::Answer::Yes) services.launcher.Open(player_download_url);
        // Returns false whatever the answer, before any file is touched.
        return false;
    }

    // A rewrite cut short by a crash leaves its temporary file behind.
    RemoveStaleTemporaries(app_path);
    PrepareSettings(app_path + "/config.dll", services.adapters);

    PlayLists lists(app_path, nullptr, nullptr);
    for (const char* file : {PlayLists::kHistoryFile, PlayLists::kLocalFile}) {
        // A missing list file starts as a single CR LF.
        if (!FileExists(lists.PathOf(file))) WriteFileAtomic(lists.PathOf(file), "\r\n");
    }
    // A list and its page are two renames: a crash between them leaves a page whose rows name
    // other lines than its list, so both pages are made afresh from their lists at every start.
    lists.RebuildListPage(PlayLists::kHistoryFile);
    lists.RebuildListPage(PlayLists::kLocalFile);
    return true;
}

}  // namespace tevano
