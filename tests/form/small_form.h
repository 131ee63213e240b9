#pragma once

#include <string>
#include <vector>

#include "core/form/form.h"

// A form of its own, as a dialog of the program would be: a panel holding a button and a
// label, a host for a widget of the app's, and a timer that counts.
struct SmallForm : tevano::Form {
    tevano::Control panel, ok, note, slot;
    tevano::FormTimer tick{20, false};
    std::vector<std::string> log;

    SmallForm() {
        panel.Move(10, 10, 200, 100);
        ok.Move(5, 5, 60, 20);
        note.Move(5, 40, 100, 20);
        note.Caption = "ready";
        slot.Move(120, 5, 50, 50);
        using K = tevano::ControlEventKind;
        On("ok", K::Click, [this](const tevano::ControlEvent&) {
            log.push_back("ok");
            note.Caption = "pressed";
            tick.Enabled = true;
        });
        On("ok", K::MouseDown, [this](const tevano::ControlEvent& e) {
            log.push_back("down " + std::to_string(e.button));
        });
        tick.OnTick = [this] {
            log.push_back("tick");
            tick.Enabled = false;
            panel.Visible = false;
        };
    }

    std::vector<tevano::ControlEntry> Controls() override {
        using K = tevano::ControlKind;
        return {{"panel", "", &panel, K::Container},
                {"ok", "panel", &ok, K::Picture},
                {"note", "panel", &note, K::Label},
                {"slot", "panel", &slot, K::Host}};
    }
    std::vector<tevano::TimerEntry> Timers() override { return {{"tick", &tick}}; }
};
