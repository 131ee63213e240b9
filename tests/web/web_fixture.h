#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "mainwindow/ba1.h"
#include "temp_folder.h"
#include "web/pane_events.h"
#include "web/service_addresses.h"
#include "web_fakes.h"

// The main window over fakes, with its pane handlers connected to the panes as the app does it.
// The program folder has empty lists and no settings.
struct WebFixture {
    WebFixture() {
        folder.Write("date.dat", "\r\n");
        folder.Write("date_f.dat", "\r\n");
        std::filesystem::create_directory(folder.File("proc"));
        tevano::BA1Services s;
        s.window = &window;
        s.QvodC = &player;
        s.tray = &tray;
        for (size_t i = 0; i < panes.size(); ++i) s.panes[i] = &panes[i];
        form = std::make_unique<tevano::BA1>(folder.path(), tevano::DefaultServiceAddresses(), s);
        form->SettingsFile = folder.File("config.dll");
        form->Tray().TrayIconAdd(nullptr, "Tevano");
        form->P5.Visible = true;  // the side page's tab is the one selected at load
        events = std::make_unique<tevano::PaneEvents>(
            *form, tevano::PaneServices{&player, &inet, &launcher, &messages, folder.File("proc")});
        for (size_t i = 0; i < panes.size(); ++i) {
            panes[i].beforeNavigate = [this, i](const std::string& url) {
                return events->BeforeNavigate2(static_cast<int>(i), url);
            };
        }
    }

    FakePane& pane(int index) { return panes[index]; }
    const std::string& base() const { return form->Addresses().BaseUrl; }
    // The page the link of a pane leads to: the pane raises its event as a click would.
    bool Click(int index, const std::string& url) { return events->BeforeNavigate2(index, url); }
    std::string History() const { return folder.Read("date.dat"); }

    TempFolder folder;
    FakeWindow window;
    FakeTray tray;
    FakePlayer player;
    FakeTransfer inet;
    FakeLauncher launcher;
    FakeMessages messages;
    std::array<FakePane, 9> panes;
    std::unique_ptr<tevano::BA1> form;
    std::unique_ptr<tevano::PaneEvents> events;
};
