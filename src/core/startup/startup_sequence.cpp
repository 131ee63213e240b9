#include "startup/startup_sequence.h"

#include <optional>
#include <string_view>

#include "files/atomic_file.h"
#include "files/text_file.h"
#include "lists/list_fields.h"
#include "lists/play_lists.h"
#include "platform/message_box.h"
#include "platform/network_adapters.h"
#include "platform/player_check.h"
#include "platform/program_launcher.h"
#include "settings/ini_file.h"
#include "startup/machine_id.h"

namespace tevano {

namespace {

constexpr const char* kPlayerQuestion =
    "程序检测到您的电脑未安装快播(Qvod)播放器，是否要下载Qvod播放器？";

struct Setting {
    const char* key;
    const char* first_run;
};

// Section S_q in the order of the first-run file; each key's first-run value is also its repair.
constexpr Setting kOptions[] = {
    {"ts", "2"},  {"quit", "2"}, {"qvodk", "2"}, {"s_size", "2"}, {"h_w", "14750"}, {"h_h", "7820"},
    {"s_h", "2"}, {"s_bo", "2"}, {"s_jd", "2"},  {"qvodqi", "2"}, {"s_pao", "2"},
};

std::string ComputeMachineId(const NetworkAdapters& adapters) {
    std::string id = MachineId(adapters);
    return id.empty() ? FallbackMachineId() : id;
}

std::optional<long long> AsInteger(std::string_view text) { return ReadNumber(text); }

void PrepareSettings(const std::string& file, const NetworkAdapters& adapters) {
    if (!FileExists(file)) {
        const std::string id = ComputeMachineId(adapters);
        WriteIni(file, "main", "Name", "Tevano");
        WriteIni(file, "User", "Name", id);
        WriteIni(file, "Skin", "Num", "1");
        WriteIni(file, "Ver", "Name", "1.0");
        for (const auto& option : kOptions) WriteIni(file, "S_q", option.key, option.first_run);
    }

    const std::string user = ReadIni(file, "user", "Name", "0");
    const std::string version = ReadIni(file, "ver", "Name", "0");
    if (user == "0" || user.empty()) WriteIni(file, "User", "Name", ComputeMachineId(adapters));
    if (version != "1.0") WriteIni(file, "Ver", "Name", "1.0");
    for (const auto& option : kOptions) {
        const auto value = AsInteger(ReadIni(file, "S_q", option.key, "0"));
        const bool usable = std::string_view(option.key) == "ts"
                                ? value && (*value == 1 || *value == 2)
                                : value && *value != 0;
        if (!usable) WriteIni(file, "S_q", option.key, option.first_run);
    }
}

}  // namespace

bool RunStartupSequence(const std::string& app_path, const std::string& player_download_url,
                        StartupServices services) {
    if (services.player.Check(app_path) == PlayerCheck::Outcome::Missing) {
        const auto answer = services.messages.Show(
            kPlayerQuestion, "提示：", MessageBox::Buttons::YesNo, MessageBox::Icon::Question);
        if (answer == MessageBox::Answer::Yes) services.launcher.Open(player_download_url);
        return false;
    }

    // A rewrite cut short by a crash leaves its temporary file behind.
    RemoveStaleTemporaries(app_path);
    PrepareSettings(app_path + "/config.dll", services.adapters);

    PlayLists lists(app_path, nullptr, nullptr);
    for (const char* file : {PlayLists::kHistoryFile, PlayLists::kLocalFile}) {
        if (!FileExists(lists.PathOf(file))) WriteFileAtomic(lists.PathOf(file), "\r\n");
    }
    // A list and its page are two renames: a crash between them leaves a page whose rows name
    // other lines than its list, so both pages are made afresh from their lists at every start.
    lists.RebuildListPage(PlayLists::kHistoryFile);
    lists.RebuildListPage(PlayLists::kLocalFile);
    return true;
}

}  // namespace tevano
