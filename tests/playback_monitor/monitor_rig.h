/*
 * Test doubles for the status monitor. ScriptedPlayer implements QvodControl with public fields
 * that its getters return, so a test can set state, position, duration and download figures
 * directly. Its seeks and preloads vectors record what the code under test asked for. MonitorRig
 * builds the fake-backed main window with a [S_q] settings section and fixes the pane widths. It
 * then creates a StatusMonitor over that form, the scripted player and the rig's inet. Each Tick
 * fires Timer1 once, and pc and zhun expose the playback context and the status caption for
 * assertions.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "form_over_fakes.h"
#include "platform/qvod_control.h"
#include "playback/status_monitor.h"

// A player whose members read what the test wrote into it.
class ScriptedPlayer : public tevano::QvodControl {
public:
    std::string Url() const override { return url; }
    void SetUrl(const std::string& u) override { url = u; }
    // Play resets the position to 0 as well as the state, so after a Play call a test sees a fresh
    // start rather than the scripted 30.
    void Play() override {
        state = kPlaying;
        position = 0;
    }
    void Pause() override { state = kPaused; }
    void Stop() override { state = kStopped; }
    int Position() const override { return position; }
    // Each seek is appended in order, so a test can check both where the player ended up and every
    // jump that was requested on the way.
    void SetPosition(int s) override {
        position = s;
        seeks.push_back(s);
    }
    int Duration() const override { return duration; }
    // Volume is fixed at 100 and the volume, mute and full-screen setters ignore their input, so
    // these calls never change what a test reads back.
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
    // The reported size is a constant 600 by 400, and 600 matches the qvod pane width that
    // MonitorRig sets.
    int Width() const override { return 600; }
    int Height() const override { return 400; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }

    // The defaults describe a player already playing 30 s into a 3600 s clip from a local address,
    // with no download activity. Tests overwrite only the fields they care about.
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
struct MonitorRig : FormOverFakes<ScriptedPlayer> {
    // The given lines are appended right after the section header, so each "key=value\r\n" lands
    // in [S_q]. An empty string leaves the section empty.
    explicit MonitorRig(const std::string& settings = "") : FormOverFakes("[S_q]\r\n" + settings) {
        // The widths are set before the monitor is created, so the monitor sees these values from
        // its first use.
        form->gunt.Width = 412;
        form->gunt1.Width = 12;
        form->qvod.Width = 600;
        form->times.Width = 90;
        monitor = std::make_unique<tevano::StatusMonitor>(*form, &player, &inet);
    }

    // One call stands for one expiry of Timer1, so a test steps the monitor a round at a time
    // instead of waiting on real time.
    void Tick() { form->Timer1.Tick(); }
    tevano::PlaybackContext& pc() { return form->playback; }
    const std::string& zhun() const { return form->zhun.Caption; }

    // The monitor is owned by the rig and is created after the form's widths are fixed.
    std::unique_ptr<tevano::StatusMonitor> monitor;
};
