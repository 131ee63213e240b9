#pragma once

#include <memory>
#include <string>
#include <vector>

#include "form_over_fakes.h"
#include "core/playback/status_monitor.h"

// The main window over fakes with the monitor giving its timers their handlers, and the pane
// handlers connected to the panes as the app connects them. `settings` are lines of [S_q].
struct MonitorRig : FormOverFakes {
    explicit MonitorRig(const std::string& settings = "") : FormOverFakes("[S_q]\r\n" + settings) {
        // A film half a minute into an hour, at 800 Kbps, on a 600 x 400 player.
        player.url = "http://127.0.0.1:8731/media/one.webm";
        player.state = tevano::QvodControl::kPlaying;
        player.position = 30;
        player.duration = 3600;
        player.bitRate = 800;
        player.width = 600;
        player.height = 400;
        form->transport.gunt.Width = 412;
        form->transport.gunt1.Width = 12;
        form->video.qvod.Width = 600;
        form->status.times.Width = 90;
        monitor = std::make_unique<tevano::StatusMonitor>(*form, &player, &inet);
    }

    void Tick() { form->Timer1.Tick(); }
    tevano::PlaybackContext& pc() { return form->playback; }
    const std::string& zhun() const { return form->status.zhun.Caption; }

    std::unique_ptr<tevano::StatusMonitor> monitor;
};
