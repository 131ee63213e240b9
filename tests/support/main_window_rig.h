/*
 * Builds the core main-window form over fake platform services in a fresh temporary program
 * folder, with the fakes declared before the form. The constructor writes config.dll, the two date
 * files and the fake wiring before constructing the form. A test then calls Load to run Form_Load,
 * and reads settings back from the [S_q] section with Setting.
 */
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/mainwindow/ba1.h"
#include "platform_fakes.h"
#include "core/settings/ini_file.h"
#include "temp_folder.h"
#include "core/web/service_addresses.h"

namespace fake {

// A main window over fakes, in a fresh program folder with the given settings lines.
struct Rig {
    TempFolder folder;
    // Initialised from folder, so folder must stay declared above it; the form, declared after
    // every fake, is destroyed before them.
    std::filesystem::path dir{folder.path()};
    FakeWindow window;
    FakePlayer player;
    std::array<FakePane, 9> panes;
    FakeTray tray;
    FakeInstance instance;
    FakeMetrics metrics;
    FakeMenu menu;
    FakeMessageBox messages;
    FakeLauncher launcher;
    std::unique_ptr<tevano::BA1> form;
    int unloads = 0;

    explicit Rig(const std::string& settings = "") {
        // The given text is written directly under the [S_q] header, which is the section Setting
        // reads from.
        std::ofstream(dir / "config.dll") << "[S_q]\r\n" << settings;
        std::ofstream(dir / "date_f.dat") << "\r\n";
        std::ofstream(dir / "date.dat") << "\r\n";
        // Questions are answered Yes here, unlike FakeMessageBox's default of No.
        messages.answer = tevano::MessageBox::Answer::Yes;
        tevano::BA1Services s;
        s.window = &window;
        s.QvodC = &player;
        for (int i = 0; i < 9; ++i) s.panes[i] = &panes[i];
        s.tray = &tray;
        s.instance = &instance;
        s.metrics = &metrics;
        s.r_m = &menu;
        s.messages = &messages;
        s.launcher = &launcher;
        form = std::make_unique<tevano::BA1>(dir.string(), tevano::DefaultServiceAddresses(), s);
        // Unloading is only counted, so a test can check how often the form asked for it.
        form->UnloadForms = [this] { ++unloads; };
    }
    // Loads the form as a first instance with the given command line.
    tevano::BA1& Load(const std::string& command = "") {
        form->Form_Load(command);
        return *form;
    }

    std::string Setting(const std::string& key) const {
        return tevano::ReadIni((dir / "config.dll").string(), "S_q", key, "<none>");
    }
};

}  // namespace fake
