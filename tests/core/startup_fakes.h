/*
 * Test doubles for the start-up's platform interfaces. Each records the arguments it is called
 * with in a public vector and returns a preset value. A test sets outcome or answer first and
 * reads checked, shown, started or opened afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/network_adapters.h"
#include "platform/player_check.h"
#include "platform/program_launcher.h"

class FakePlayerCheck : public tevano::PlayerCheck {
public:
    Outcome Check(const std::string& app_path) override {
        checked.push_back(app_path);
        return outcome;
    }
    Outcome outcome = Outcome::Present;
    std::vector<std::string> checked;
};

class FakeMessageBox : public tevano::MessageBox {
public:
    struct Shown {
        std::string text;
        std::string title;
        Buttons buttons;
        Icon icon;
    };
    Answer Show(const std::string& text, const std::string& title, Buttons buttons,
                Icon icon) override {
        shown.push_back({text, title, buttons, icon});
        return answer;
    }
    /* No by default, so a test that never sets it sees every question declined. */
    Answer answer = Answer::No;
    std::vector<Shown> shown;
};

class FakeLauncher : public tevano::ProgramLauncher {
public:
    /* The arguments and the window are ignored, and success is always reported; only the program
       is recorded. */
    bool StartDetached(const std::string& program, const std::vector<std::string>&,
                       Window) override {
        started.push_back(program);
        return true;
    }
    bool Open(const std::string& target) override {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> started;
    std::vector<std::string> opened;
};

class FakeAdapters : public tevano::NetworkAdapters {
public:
    std::vector<Adapter> IpEnabled() const override { return adapters; }
    std::vector<Adapter> adapters;
};
