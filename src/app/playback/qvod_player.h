#pragma once

#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <string>

#include "core/platform/qvod_control.h"
#include "core/playback/media_address.h"
#include "core/playback/play_state.h"
#include "app/playback/mpv_library.h"
#include "app/playback/swarm_client.h"

class QWebEngineView;

namespace tevano::app {

class MpvVideoView;

// The embedded player control over libmpv. All engine events are drained on the UI thread; every
// member reads state cached from those events, and everything that could wait on the engine is
// sent asynchronously, so no member blocks the UI thread.
class QvodPlayer : public QWidget, public tevano::QvodControl {
    Q_OBJECT
public:
    enum class Output {
        Video,     // video drawn inside the widget, sound on the default device
        Headless,  // null video and audio outputs (tests, no display needed)
    };

    explicit QvodPlayer(QWidget* parent = nullptr, Output output = Output::Video);
    ~QvodPlayer() override;

    std::string Url() const override;
    void SetUrl(const std::string& url) override;
    void Play() override;
    void Pause() override;
    void Stop() override;

    int Position() const override;
    void SetPosition(int seconds) override;
    int Duration() const override;

    int Volume() const override;
    void SetVolume(int percent) override;
    void SetMute(int value) override;
    void SetFullScreen(int value) override;

    int PlayState() const override;
    int DownloadRate() const override;
    int DownloadProgress() const override;
    int BitRate() const override;

    void Preload(const std::string& url) override;
    void SetAdPageUrl(const std::string& url) override;

    void Move(int left, int top, int width, int height) override;
    int Width() const override;
    int Height() const override;
    bool Visible() const override;
    void SetVisible(bool visible) override;

    // Whether the ad page currently covers the control (it does while nothing is loaded).
    bool isAdPageShown() const;
    bool isFullScreen() const { return m_fullScreen; }
    // A property read straight from the engine, for diagnostics and tests; may wait briefly.
    QVariant engineProperty(const char* name) const;
    // Frames the video view has drawn (0 when headless).
    int framesDrawn() const;

    // Where the download engine that serves peer-to-peer items ("qvod://") lives: a folder
    // ending in "/", asked afresh at each use.
    void setEngineFolder(std::function<std::string()> folder);
    // The engine's word for the peer-to-peer item that plays ("" for other items).
    std::string swarmState() const;

signals:
    void playStateChanged(int state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Empty: no Url, nothing in the engine. Refused: Url not acceptable, or the engine could
    // not open it. Loading: loadfile sent, file not opened yet. Loaded: file open in the engine.
    // Stopped: stopped by Stop; Url kept.
    using Phase = tevano::EnginePhase;

    void drainEvents();
    void handleEvent(const mpv_event& event);
    void handlePropertyChange(const mpv_event& event);
    void updateState();
    int computeState() const;
    void loadCurrentUrl();
    void command(std::initializer_list<const char*> args, uint64_t replyId = 0);
    void setFlag(const char* name, bool value);
    void appendPreload();
    void leaveFullScreen();
    void updateAdPage();
    bool adPageWanted() const;
    // Plays a peer-to-peer item: the engine is asked for it, then its stream is loaded.
    void playSwarm();
    void openSwarm(const tevano::SwarmAddress& item);
    // Opens the item again in a second, unless another one was asked for meanwhile.
    void openSwarmLater(const tevano::SwarmAddress& item);
    // The item's stream did not open: opened again once an engine answers, refused when one
    // does and the stream still failed. False when the failed stream is not the current item's.
    bool swarmStreamFailed();
    bool swarmActive() const;

    const MpvLibrary::Functions* m_api = nullptr;  // set whenever m_mpv is
    mpv_handle* m_mpv = nullptr;
    Output m_output;
    MpvVideoView* m_video = nullptr;
    QWebEngineView* m_adView = nullptr;
    bool m_adViewQueued = false;
    QString m_adPageUrl;
    std::atomic<bool> m_drainQueued{false};

    std::string m_url;
    tevano::MediaAddress m_loaded;  // what the engine was last asked to play
    std::string m_preloadTarget;
    Phase m_phase = Phase::Empty;
    int m_state = tevano::QvodControl::kIdle;

    // The loadfile request whose file is the current one, and that file's playlist entry.
    uint64_t m_requests = 0;
    uint64_t m_loadRequest = 0;
    int64_t m_entryId = -1;
    bool m_entryStarted = false;  // START_FILE seen for m_entryId
    bool m_restarted = false;     // first frame decoded since the file was opened
    double m_pendingSeek = -1;    // a position set while the file opens
    bool m_startApplied = false;  // ... already given to the engine as the file's start

    // Engine state as last reported.
    double m_timePos = 0;
    double m_duration = 0;
    bool m_paused = false;
    bool m_pausedForCache = false;
    bool m_eofReached = false;
    double m_volume = 100;
    int64_t m_cacheSpeed = 0;
    int64_t m_fileSize = 0;
    double m_videoBitrate = 0;
    double m_audioBitrate = 0;
    double m_cacheEnd = 0;
    bool m_cacheEof = false;

    bool m_fullScreen = false;
    QRect m_normalGeometry;
    // The peer-to-peer item that plays: its info-hash ("" for other items), and whether the
    // engine has yet to give its stream.
    SwarmClient* m_swarm = nullptr;
    std::string m_swarmHash;
    bool m_swarmOpening = false;
};

}  // namespace tevano::app
