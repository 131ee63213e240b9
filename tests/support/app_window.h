#pragma once

// The real main window in this process, in a program folder of its own.

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/mainwindow/main_window.h"
#include "app/platform/qt_message_box.h"
#include "app/platform/qt_program_launcher.h"
#include "core/settings/ini_file.h"
#include "app/startup/libmpv_check.h"
#include "core/startup/startup_sequence.h"
#include "core/startup/sys_network_adapters.h"
#include "core/web/service_addresses.h"

using namespace tevano::app;

struct AppWindow {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    std::string settings() const { return (dir.path() + "/config.dll").toStdString(); }
};

// Runs the start-up sequence in a fresh folder, writes `set` into [S_q], then loads and shows a
// main window on the site at `siteRoot` with `command`; null when the command went elsewhere.
inline std::unique_ptr<AppWindow> OpenAppWindow(
    const std::string& siteRoot, const std::string& command = "",
    const std::vector<std::pair<const char*, const char*>>& set = {},
    QvodPlayer::Output output = QvodPlayer::Output::Video) {
    auto inst = std::make_unique<AppWindow>();
    const std::string app = inst->dir.path().toStdString();
    LibmpvCheck player;
    QtMessageBox messages;
    QtProgramLauncher launcher;
    tevano::SysNetworkAdapters adapters;
    tevano::RunStartupSequence(app, "", {player, messages, launcher, adapters});
    for (const auto& [key, value] : set) tevano::WriteIni(inst->settings(), "S_q", key, value);
    tevano::ServiceAddresses addresses = tevano::DefaultServiceAddresses();
    addresses.BaseUrl = addresses.SiteRootUrl = siteRoot;
    inst->window = std::make_unique<MainWindow>(inst->dir.path(), addresses, output);
    if (!inst->window->load(command)) return nullptr;
    inst->window->show();
    return inst;
}
