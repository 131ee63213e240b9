#pragma once

// One fake of each platform interface of the core. Each records what the core asked of it and
// answers from public fields that a test may set.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/browser_pane.h"
#include "core/platform/message_box.h"
#include "core/platform/network_adapters.h"
#include "core/platform/player_check.h"
#include "core/platform/popup_menu.h"
#include "core/platform/process_table.h"
#include "core/platform/popup_windows.h"
#include "core/platform/program_launcher.h"
#include "core/platform/qvod_control.h"
#include "core/platform/single_instance.h"
#include "core/platform/text_metrics.h"
#include "core/platform/transfer_control.h"
#include "core/platform/tray_icon.h"
#include "core/platform/window_system.h"
#include "core/platform/file_dialog.h"

// A pane that, like the app's, raises its before-navigate event before it loads anything.
class FakePane : public tevano::BrowserPane {
public:
    void Navigate(const std::string& url) override {
        requested.push_back(url);
        if (beforeNavigate && beforeNavigate(url)) return;
        loaded.push_back(url);
    }
    void SetSilent(bool on) override { silent = on; }

    std::function<bool(const std::string&)> beforeNavigate;
    std::vector<std::string> requested;  // every address asked for
    std::vector<std::string> loaded;     // those the event let through
    bool silent = false;
};

class FakeWindow : public tevano::WindowSystem {
public:
    tevano::PixelSize WorkArea() const override { return work; }
    tevano::PixelSize ScreenSize() const override { return screen; }
    tevano::WindowState State() const override { return state; }
    void SetState(tevano::WindowState s) override { state = s; }
    void SetSize(int w, int h) override {
        width = w;
        height = h;
        sizes.push_back({w, h});
    }
    void MoveTo(int l, int t) override {
        left = l;
        top = t;
    }
    bool IsVisible() const override { return visible; }
    void Show() override {
        visible = true;
        ++shows;
    }
    void Hide() override {
        visible = false;
        ++hides;
    }
    void SetTopmost(bool on) override { topmost = on; }
    void SetCursor(int c) override { cursor = c; }
    void StartSystemMove() override { ++moves; }
    void StartSystemResize(int code) override { resizeCode = code; }

    tevano::PixelSize work{1600, 960};
    tevano::PixelSize screen{1600, 1000};
    tevano::WindowState state = tevano::WindowState::Normal;
    int width = 0, height = 0, left = -1, top = -1;
    bool visible = true, topmost = false;
    int cursor = 0, moves = 0, resizeCode = 0, hides = 0, shows = 0;
    std::vector<std::pair<int, int>> sizes;
};

class FakeTray : public tevano::TrayIcon {
public:
    bool IsAvailable() const override { return available; }
    void Add(const std::string& t) override {
        shown = true;
        tip = t;
        log.push_back("add");
    }
    void Remove() override {
        shown = false;
        log.push_back("remove");
    }
    void Balloon(const std::string& title, const std::string& text, const std::string&) override {
        log.push_back(title + text);
        balloons.push_back(title + text);
    }

    bool available = true, shown = false;
    std::string tip;
    std::vector<std::string> log;       // "add", "remove" and balloons, in order
    std::vector<std::string> balloons;  // title + text of each balloon
};

// A player whose members read what the test wrote into it; Play, Pause and Stop move its state
// as the real player's do (Stop keeps the address).
class FakePlayer : public tevano::QvodControl {
public:
    std::string Url() const override { return url; }
    void SetUrl(const std::string& u) override {
        url = u;
        calls.push_back("Url=" + u);
    }
    void Play() override {
        state = kPlaying;
        position = 0;
        ++plays;
        calls.push_back("Play");
    }
    void Pause() override {
        state = kPaused;
        calls.push_back("Pause");
    }
    void Stop() override {
        state = kStopped;
        ++stops;
        calls.push_back("Stop");
    }
    int Position() const override { return position; }
    void SetPosition(int s) override {
        position = s;
        seeks.push_back(s);
    }
    int Duration() const override { return duration; }
    int Volume() const override { return volume; }
    void SetVolume(int v) override { volume = v; }
    void SetMute(int v) override { mute = v; }
    void SetFullScreen(int v) override { fullScreen = v; }
    int PlayState() const override { return state; }
    int DownloadRate() const override { return rate; }
    int DownloadProgress() const override { return progress; }
    int BitRate() const override { return bitRate; }
    void Preload(const std::string& u) override { preloads.push_back(u); }
    void SetAdPageUrl(const std::string& u) override { adPage = u; }
    void Move(int l, int t, int w, int h) override {
        left = l;
        top = t;
        width = w;
        height = h;
    }
    int Width() const override { return width; }
    int Height() const override { return height; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }

    std::string url;
    int state = kIdle;
    int position = 0, duration = 0, volume = 50;
    int mute = 0, fullScreen = 0;
    int rate = 0, progress = 0, bitRate = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int plays = 0, stops = 0;
    std::vector<std::string> calls;  // "Url=...", "Play", "Pause", "Stop" in order
    std::vector<int> seeks;
    std::vector<std::string> preloads;
    std::string adPage;
};

// Keeps the requests asked for; the test answers them, as the service would later, with
// Answer(). `reply` is the body Answer() gives by default.
class FakeTransfer : public tevano::TransferControl {
public:
    RequestId OpenURL(const std::string& url, ReplyHandler onReply) override {
        requests.push_back(url);
        waiting.push_back({++lastId, std::move(onReply)});
        return lastId;
    }
    bool StillExecuting() const override { return !waiting.empty(); }
    void Cancel(RequestId id) override {
        std::erase_if(waiting, [id](const Waiting& w) { return w.id == id; });
        ++cancels;
    }
    void CancelAll() override {
        waiting.clear();
        ++cancels;
    }

    // Answers the oldest waiting request with `body`; false when none waits.
    bool Answer(const std::string& body) {
        if (waiting.empty()) return false;
        Waiting w = std::move(waiting.front());
        waiting.erase(waiting.begin());
        w.onReply(body);
        return true;
    }
    bool Answer() { return Answer(reply); }
    // Answers every waiting request, and those their replies ask, with `reply`.
    void AnswerAll() {
        while (Answer()) {
        }
    }

    struct Waiting {
        RequestId id;
        ReplyHandler onReply;
    };
    std::string reply;
    std::vector<std::string> requests;
    std::vector<Waiting> waiting;
    RequestId lastId = 0;
    int cancels = 0;
};

class FakeLauncher : public tevano::ProgramLauncher {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>&,
                       Window window) override {
        started.push_back(program);
        minimized = window == Window::Minimized;
        return starts;
    }
    bool Open(const std::string& target) override {
        opened.push_back(target);
        return true;
    }

    bool starts = true;  // false: as if no program of that name existed
    std::vector<std::string> started;
    std::vector<std::string> opened;
    bool minimized = false;
};

// The user's processes as a list the test fills; a terminated process leaves the list.
class FakeProcessTable : public tevano::ProcessTable {
public:
    std::vector<tevano::ProcessInfo> Processes() override {
        std::vector<tevano::ProcessInfo> sorted = running;
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        return sorted;
    }
    bool Terminate(const tevano::ProcessInfo& process) override {
        const auto it = std::find_if(running.begin(), running.end(),
                                     [&](const auto& p) { return p.id == process.id; });
        if (it == running.end()) return false;
        terminated.push_back(process.id);
        running.erase(it);
        return true;
    }
    // Adds a process running the executable at path.
    void Add(uint32_t id, const std::string& path) {
        running.push_back({id, path.substr(path.rfind('/') + 1), path});
    }

    std::vector<tevano::ProcessInfo> running;
    std::vector<uint32_t> terminated;
};

// A box with only an OK button answers Ok; a question gets `answer`.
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
        if (whileShown) whileShown();
        return buttons == Buttons::Ok ? Answer::Ok : answer;
    }
    std::function<void()> whileShown;  // what happens while the modal box is open

    Answer answer = Answer::No;
    std::vector<Shown> shown;
};

class FakePlayerCheck : public tevano::PlayerCheck {
public:
    Outcome Check(const std::string& app_path) override {
        checked.push_back(app_path);
        return outcome;
    }
    Outcome outcome = Outcome::Present;
    std::vector<std::string> checked;
};

class FakeAdapters : public tevano::NetworkAdapters {
public:
    std::vector<Adapter> IpEnabled() const override { return adapters; }
    std::vector<Adapter> adapters;
};

class FakeInstance : public tevano::SingleInstance {
public:
    bool PrevInstance() override { return previous; }
    bool HandOver(const std::string& c) override {
        handed.push_back(c);
        return true;
    }
    bool previous = false;
    std::vector<std::string> handed;
};

// 7 pixels per character, 14 for characters above U+00FF (3-byte UTF-8 or more).
class FakeMetrics : public tevano::TextMetrics {
public:
    int TextWidth(const std::string& text) const override {
        int w = 0;
        for (unsigned char c : text) {
            if (c < 0x80) w += 7;
            if (c >= 0xE0) w += 14;
            if (c >= 0xC0 && c < 0xE0) w += 7;
        }
        return w;
    }
    int TextHeight() const override { return 14; }
};

// Answers every open with `choice` ("" = cancelled) and keeps what it was shown.
class FakeFileDialog : public tevano::FileDialog {
public:
    std::string OpenFile(const std::string& t, const std::vector<tevano::FileFilter>& f) override {
        ++opens;
        title = t;
        filters = f;
        return choice;
    }
    std::string choice;
    std::string title;
    std::vector<tevano::FileFilter> filters;
    int opens = 0;
};

class FakeMenu : public tevano::PopupMenu {
public:
    void Popup(int x, int y) override { popups.push_back({x, y}); }
    std::vector<std::pair<int, int>> popups;
};

// Records which popup windows the core showed and unloaded, in order.
class FakePopupWindows : public tevano::PopupWindows {
public:
    void ShowCornerPopup() override { log.push_back("show adsb"); }
    void UnloadCornerPopup() override { log.push_back("unload adsb"); }
    void ShowRecommendation() override { log.push_back("show ba4"); }
    void UnloadRecommendation() override { log.push_back("unload ba4"); }
    std::vector<std::string> log;
};
