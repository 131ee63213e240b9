/*
 * Test doubles for the platform interfaces: each one records what the code under test asked for in
 * public vectors, counters or flags, and returns fixed values otherwise. Tests read those members
 * afterwards to check calls and their order. FakePane's beforeNavigate and FakeMessages'
 * whileShown are hooks that let a test run code at the point where the real platform would call
 * back into the app. The window reports fixed sizes, the tray is always available, the message box
 * always answers Ok and the launcher reports that every start fails.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/browser_pane.h"
#include "platform/message_box.h"
#include "platform/program_launcher.h"
#include "platform/qvod_control.h"
#include "platform/transfer_control.h"
#include "platform/tray_icon.h"
#include "platform/window_system.h"

// A pane that, like the app's, raises its before-navigate event before it loads anything.
class FakePane : public tevano::BrowserPane {
public:
    void Navigate(const std::string& url) override {
        requested.push_back(url);
        // A hook that returns true cancels the load, so the address stays in requested but not in
        // loaded. For example, a hook that is true for "x" leaves requested={"x"} and loaded={}.
        if (beforeNavigate && beforeNavigate(url)) return;
        loaded.push_back(url);
    }
    void SetSilent(bool on) override { silent = on; }

    std::function<bool(const std::string&)> beforeNavigate;
    std::vector<std::string> requested;
    std::vector<std::string> loaded;
    bool silent = false;
};

class FakeWindow : public tevano::WindowSystem {
public:
    // The work area is 40 pixels shorter than the 1600x1040 screen, so code that sizes to the work
    // area gives different numbers than code that sizes to the screen.
    tevano::PixelSize WorkArea() const override { return {1600, 1000}; }
    tevano::PixelSize ScreenSize() const override { return {1600, 1040}; }
    tevano::WindowState State() const override { return state; }
    void SetState(tevano::WindowState s) override { state = s; }
    void SetSize(int, int) override {}
    void MoveTo(int, int) override {}
    bool IsVisible() const override { return true; }
    void Show() override {}
    void Hide() override {}
    void SetTopmost(bool) override {}
    void SetCursor(int) override {}
    void StartSystemMove() override {}
    void StartSystemResize(int) override {}

    tevano::WindowState state = tevano::WindowState::Normal;
};

class FakeTray : public tevano::TrayIcon {
public:
    bool IsAvailable() const override { return true; }
    void Add(const std::string&) override {}
    void Remove() override {}
    void Balloon(const std::string& title, const std::string& text, const std::string&) override {
        // Title and text are joined with no separator and the icon argument is dropped, so tests
        // must match the concatenated string.
        balloons.push_back(title + text);
    }
    std::vector<std::string> balloons;
};

class FakePlayer : public tevano::QvodControl {
public:
    std::string Url() const override { return url; }
    void SetUrl(const std::string& u) override { url = u; }
    void Play() override { ++plays; }
    void Pause() override {}
    void Stop() override {
        ++stops;
        // Clearing the url is what makes PlayState report kIdle after a stop.
        url.clear();
    }
    int Position() const override { return 0; }
    void SetPosition(int) override {}
    int Duration() const override { return 0; }
    int Volume() const override { return 100; }
    void SetVolume(int) override {}
    void SetMute(int) override {}
    void SetFullScreen(int) override {}
    // The state comes only from whether a url is set, so SetUrl alone reports kPlaying even
    // without Play.
    int PlayState() const override { return url.empty() ? kIdle : kPlaying; }
    int DownloadRate() const override { return 0; }
    int DownloadProgress() const override { return 0; }
    int BitRate() const override { return 0; }
    void Preload(const std::string&) override {}
    void SetAdPageUrl(const std::string&) override {}
    void Move(int, int, int, int) override {}
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }

    std::string url;
    int plays = 0;
    int stops = 0;
    bool visible = true;
};

// Answers every request with `reply` and keeps the addresses asked for.
class FakeTransfer : public tevano::TransferControl {
public:
    std::string OpenURL(const std::string& url) override {
        requests.push_back(url);
        return reply;
    }
    bool StillExecuting() const override { return false; }
    void Cancel() override {}

    std::string reply;
    std::vector<std::string> requests;
};

class FakeLauncher : public tevano::ProgramLauncher {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>&,
                       Window window) override {
        started.push_back(program);
        // Only the last call's window mode is kept.
        minimized = window == Window::Minimized;
        return false;  // nothing of that name exists here
    }
    bool Open(const std::string&) override { return true; }

    std::vector<std::string> started;
    bool minimized = false;
};

class FakeMessages : public tevano::MessageBox {
public:
    Answer Show(const std::string& text, const std::string& title, Buttons, Icon) override {
        // Stored as "title:text", and it is recorded before whileShown runs, so the hook can
        // already see this entry.
        shown.push_back(title + ":" + text);
        if (whileShown) whileShown();
        return Answer::Ok;
    }
    std::vector<std::string> shown;
    std::function<void()> whileShown;  // what happens while the modal box is open
};
