#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/ba1.h"
#include "platform/qvod_control.h"
#include "playback/status_monitor.h"
#include "temp_folder.h"
#include "web/pane_events.h"
#include "web/service_addresses.h"
#include "web_fakes.h"

// A player whose members read what the test wrote into it.
class ScriptedPlayer : public tevano::QvodControl {
public:
    std::string Url() const override { return url; }
    void SetUrl(const std::string& u) override { url = u; }
    void Play() override {
        state = kPlaying;
        position = 0;
    }
    void Pause() override { state = kPaused; }
    void Stop() override { state = kStopped; }
    int Position() const override { return position; }
    void SetPosition(int s) override {
        position = s;
        seeks.push_back(s);
    }
    int Duration() const override { return duration; }
    int Volume() const override { return 100; }
    void SetVolume(int) override {}
    void SetMute(int) override {}
    void SetFullScreen(int) override {}
    int PlayState() const override { return state; }
    int DownloadRate() const override { return rate; }
    int DownloadProgress() const override { return progress; }
    int BitRate() const override { return bitRate; }
    void Preload(const std::string& u) override { preloads.push_back(u); }
    void SetAdPageUrl(const std::string&) override {}
    void Move(int, int, int, int) override {}
    int Width() const override { return 600; }
    int Height() const override { return 400; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }

    std::string url = "http://127.0.0.1:8731/media/one.webm";
    int state = kPlaying;
    int position = 30;
    int duration = 3600;
    int rate = 0;
    int progress = 0;
    int bitRate = 800;
    bool visible = true;
    std::vector<int> seeks;
    std::vector<std::string> preloads;
};

// The main window over fakes with the monitor giving its timers their handlers, and the pane
// handlers connected to the panes as the app connects them. `settings` are lines of [S_q].
struct MonitorRig {
    explicit MonitorRig(const std::string& settings = "") {
        folder.Write("config.dll", "[S_q]\r\n" + settings);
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
        form->gunt.Width = 412;
        form->gunt1.Width = 12;
        form->qvod.Width = 600;
        form->times.Width = 90;
        events = std::make_unique<tevano::PaneEvents>(
            *form, tevano::PaneServices{&player, &inet, &launcher, &messages, folder.File("proc")});
        for (size_t i = 0; i < panes.size(); ++i) {
            panes[i].beforeNavigate = [this, i](const std::string& url) {
                return events->BeforeNavigate2(static_cast<int>(i), url);
            };
        }
        monitor = std::make_unique<tevano::StatusMonitor>(*form, &player, &inet);
    }

    void Tick() { form->Timer1.Tick(); }
    tevano::PlaybackContext& pc() { return form->playback; }
    const std::string& zhun() const { return form->zhun.Caption; }

    TempFolder folder;
    FakeWindow window;
    FakeTray tray;
    ScriptedPlayer player;
    FakeTransfer inet;
    FakeLauncher launcher;
    FakeMessages messages;
    std::array<FakePane, 9> panes;
    std::unique_ptr<tevano::BA1> form;
    std::unique_ptr<tevano::PaneEvents> events;
    std::unique_ptr<tevano::StatusMonitor> monitor;
};
