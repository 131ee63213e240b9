#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/mainwindow/ba1.h"
#include "platform_fakes.h"
#include "temp_folder.h"
#include "core/web/pane_events.h"
#include "core/web/service_addresses.h"

// The main window over fakes, with its pane handlers connected to the panes as the app does it.
// The program folder has empty lists and `settings` as its settings file ("": none).
struct FormOverFakes {
    explicit FormOverFakes(const std::string& settings) {
        window.work = {1600, 1000};
        window.screen = {1600, 1040};
        player.volume = 100;
        launcher.starts = false;  // nothing of that name exists here
        if (!settings.empty()) folder.Write("config.dll", settings);
        folder.Write("date.dat", "\r\n");
        folder.Write("date_f.dat", "\r\n");
        tevano::BA1Services s;
        s.window = &window;
        s.QvodC = &player;
        s.tray = &tray;
        for (size_t i = 0; i < panes.size(); ++i) s.panes[i] = &panes[i];
        form = std::make_unique<tevano::BA1>(folder.path(), tevano::DefaultServiceAddresses(), s);
        form->SettingsFile = folder.File("config.dll");
        form->Tray().TrayIconAdd(nullptr, "Tevano");
        events = std::make_unique<tevano::PaneEvents>(
            *form, tevano::PaneServices{&player, &inet, &launcher, &messages, &processes, ""});
        for (size_t i = 0; i < panes.size(); ++i) {
            panes[i].beforeNavigate = [this, i](const std::string& url) {
                return events->BeforeNavigate2(static_cast<tevano::pane::Role>(i), url);
            };
        }
    }

    TempFolder folder;
    FakeWindow window;
    FakeTray tray;
    FakePlayer player;
    FakeTransfer inet;
    FakeLauncher launcher;
    FakeProcessTable processes;
    FakeMessageBox messages;
    std::array<FakePane, 9> panes;
    std::unique_ptr<tevano::BA1> form;
    std::unique_ptr<tevano::PaneEvents> events;
};
