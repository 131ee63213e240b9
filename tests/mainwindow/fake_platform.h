/*
 * Implements each platform interface BA1 needs with plain structs that record calls in public
 * fields, so tests can drive the form and inspect what it asked for. Rig builds a fresh program
 * folder with config.dll and empty list files, wires one of each fake into BA1Services and
 * constructs the form. Load then runs Form_Load. Setting and ReadFile read back what the form
 * stored. None of the fakes draws, plays or touches a real window.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/ba1.h"
#include "platform/browser_pane.h"
#include "platform/message_box.h"
#include "platform/popup_menu.h"
#include "platform/qvod_control.h"
#include "platform/single_instance.h"
#include "platform/text_metrics.h"
#include "platform/tray_icon.h"
#include "platform/window_system.h"
#include "settings/ini_file.h"

namespace fake {

// Keeps the requested size, position, state and visibility; left and top stay -1 until MoveTo
// runs, and sizes logs every SetSize.
struct Window : tevano::WindowSystem {
    // Defaults are a 1600 × 960 work area on a 1600 × 1000 screen; tests may zero both.
    tevano::PixelSize work{1600, 960};
    tevano::PixelSize screen{1600, 1000};
    tevano::WindowState state = tevano::WindowState::Normal;
    int width = 0, height = 0, left = -1, top = -1;
    bool visible = true, topmost = false;
    // resizeCode holds the last code given to StartSystemResize, 0 until then; moves, hides and
    // shows count calls.
    int cursor = 0, moves = 0, resizeCode = 0, hides = 0, shows = 0;
    std::vector<std::pair<int, int>> sizes;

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
};

// Logs SetUrl as "Url=<url>" and each Play, Pause and Stop in calls, in order. Position, duration
// and download figures are always 0.
struct Player : tevano::QvodControl {
    std::string url;
    // state starts at kIdle; Play sets kPlaying, Stop sets kStopped and Pause leaves it.
    int state = kIdle, volume = 50, left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    std::vector<std::string> calls;
    std::string adPage;

    std::string Url() const override { return url; }
    void SetUrl(const std::string& u) override {
        url = u;
        calls.push_back("Url=" + u);
    }
    void Play() override {
        state = kPlaying;
        calls.push_back("Play");
    }
    void Pause() override { calls.push_back("Pause"); }
    void Stop() override {
        state = kStopped;
        calls.push_back("Stop");
    }
    int Position() const override { return 0; }
    void SetPosition(int) override {}
    int Duration() const override { return 0; }
    int Volume() const override { return volume; }
    void SetVolume(int v) override { volume = v; }
    void SetMute(int) override {}
    void SetFullScreen(int) override {}
    int PlayState() const override { return state; }
    int DownloadRate() const override { return 0; }
    int DownloadProgress() const override { return 0; }
    int BitRate() const override { return 0; }
    void Preload(const std::string&) override {}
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
};

struct Pane : tevano::BrowserPane {
    std::vector<std::string> navigated;
    // Each URL is appended in call order.
    void Navigate(const std::string& url) override { navigated.push_back(url); }
    void SetSilent(bool) override {}
};

// shown follows the last Add or Remove, both of which are logged; available can be cleared to have
// no tray.
struct Tray : tevano::TrayIcon {
    bool available = true, shown = false;
    std::string tip;
    std::vector<std::string> log;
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
    }
};

struct Instance : tevano::SingleInstance {
    bool previous = false;
    std::vector<std::string> handed;
    bool PrevInstance() override { return previous; }
    // Records each handed command and always reports success.
    bool HandOver(const std::string& c) override {
        handed.push_back(c);
        return true;
    }
};

// 7 pixels per character, 14 for characters above U+00FF (3-byte UTF-8 or more).
struct Metrics : tevano::TextMetrics {
    // Counts by lead byte: below 0x80 adds 7, 0xC0 to 0xDF adds 7, 0xE0 and up adds 14, and
    // continuation bytes add nothing. So "a" plus a three-byte CJK character gives 21.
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

struct Menu : tevano::PopupMenu {
    std::vector<std::pair<int, int>> popups;
    void Popup(int x, int y) override { popups.push_back({x, y}); }
};

struct Messages : tevano::MessageBox {
    Answer answer = Answer::Yes;
    std::vector<std::string> asked;
    // Records title followed by text and returns the preset answer; buttons and icon are ignored.
    Answer Show(const std::string& text, const std::string& title, Buttons, Icon) override {
        asked.push_back(title + text);
        return answer;
    }
};

// A main window over fakes, in a fresh program folder with the given settings lines.
struct Rig {
    std::filesystem::path dir;
    Window window;
    Player player;
    // One pane per BA1 pane slot, nine in all, matching s.panes.
    std::array<Pane, 9> panes;
    Tray tray;
    Instance instance;
    Metrics metrics;
    Menu menu;
    Messages messages;
    std::unique_ptr<tevano::BA1> form;
    int unloads = 0;

    explicit Rig(const std::string& settings = "") {
        // The process id plus the static counter gives each rig its own folder, both for several
        // rigs in one test and for test processes run side by side; leftovers are removed first.
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("mainwindow-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Settings lines follow the [S_q] header, so they land in the section Setting reads; each
        // list file starts as one empty line.
        std::ofstream(dir / "config.dll") << "[S_q]\r\n" << settings;
        std::ofstream(dir / "date_f.dat") << "\r\n";
        std::ofstream(dir / "date.dat") << "\r\n";
        tevano::BA1Services s;
        s.window = &window;
        s.QvodC = &player;
        for (int i = 0; i < 9; ++i) s.panes[i] = &panes[i];
        s.tray = &tray;
        s.instance = &instance;
        s.metrics = &metrics;
        s.r_m = &menu;
        s.messages = &messages;
        // form is declared after every fake it points to, so it is destroyed before them.
        form = std::make_unique<tevano::BA1>(dir.string(), tevano::DefaultServiceAddresses(), s);
        // Unloading counts instead of closing, so quit paths show up in unloads.
        form->UnloadForms = [this] { ++unloads; };
    }
    ~Rig() { std::filesystem::remove_all(dir); }

    // Loads the form as a first instance with the given command line.
    tevano::BA1& Load(const std::string& command = "") {
        form->Form_Load(command);
        return *form;
    }

    std::string Setting(const std::string& key) const {
        return tevano::ReadIni((dir / "config.dll").string(), "S_q", key, "<none>");
    }
};

inline std::string ReadFile(const std::filesystem::path& p) {
    // Binary mode keeps CRLF pairs exactly as written, so tests can compare line endings.
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace fake
