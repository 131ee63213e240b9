#include "app/playback/qvod_player.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtDebug>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/platform/log_categories.h"
#include "app/playback/mpv_library.h"
#include "app/playback/mpv_video_view.h"

namespace tevano::app {

namespace {

// Engine property names, observed under these ids.
enum PropertyId : uint64_t {
    kTimePos = 1,
    kDuration,
    kPause,
    kPausedForCache,
    kEofReached,
    kVolume,
    kCacheSpeed,
    kFileSize,
    kVideoBitrate,
    kAudioBitrate,
    kCacheState,
};

struct ObservedProperty {
    PropertyId id;
    const char* name;
    mpv_format format;
};

constexpr ObservedProperty kObserved[] = {
    {kTimePos, "time-pos", MPV_FORMAT_DOUBLE},
    {kDuration, "duration", MPV_FORMAT_DOUBLE},
    {kPause, "pause", MPV_FORMAT_FLAG},
    {kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG},
    {kEofReached, "eof-reached", MPV_FORMAT_FLAG},
    {kVolume, "volume", MPV_FORMAT_DOUBLE},
    {kCacheSpeed, "cache-speed", MPV_FORMAT_INT64},
    {kFileSize, "file-size", MPV_FORMAT_INT64},
    {kVideoBitrate, "video-bitrate", MPV_FORMAT_DOUBLE},
    {kAudioBitrate, "audio-bitrate", MPV_FORMAT_DOUBLE},
    {kCacheState, "demuxer-cache-state", MPV_FORMAT_NODE},
};

// Only these protocols may be opened underneath the engine's demuxers and streams, so a file or
// a redirect cannot reach devices, subprocesses or other protocols.
constexpr const char* kProtocolWhitelist = "file,http,https,tcp,tls,crypto";

double AsDouble(const mpv_event_property& p) {
    return p.format == MPV_FORMAT_DOUBLE ? *static_cast<double*>(p.data) : 0.0;
}
bool AsFlag(const mpv_event_property& p) {
    return p.format == MPV_FORMAT_FLAG && *static_cast<int*>(p.data) != 0;
}
int64_t AsInt(const mpv_event_property& p) {
    return p.format == MPV_FORMAT_INT64 ? *static_cast<int64_t*>(p.data) : 0;
}

const mpv_node* MapValue(const mpv_node& map, const char* key) {
    if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
    const mpv_node_list* list = map.u.list;
    for (int i = 0; i < list->num; ++i) {
        if (std::strcmp(list->keys[i], key) == 0) return &list->values[i];
    }
    return nullptr;
}

QVariant NodeToVariant(const mpv_node& node) {
    switch (node.format) {
        case MPV_FORMAT_STRING:
            return QString::fromUtf8(node.u.string);
        case MPV_FORMAT_FLAG:
            return node.u.flag != 0;
        case MPV_FORMAT_INT64:
            return static_cast<qlonglong>(node.u.int64);
        case MPV_FORMAT_DOUBLE:
            return node.u.double_;
        case MPV_FORMAT_NODE_ARRAY: {
            QVariantList list;
            for (int i = 0; i < node.u.list->num; ++i)
                list << NodeToVariant(node.u.list->values[i]);
            return list;
        }
        case MPV_FORMAT_NODE_MAP: {
            QVariantMap map;
            for (int i = 0; i < node.u.list->num; ++i)
                map.insert(QString::fromUtf8(node.u.list->keys[i]),
                           NodeToVariant(node.u.list->values[i]));
            return map;
        }
        default:
            return {};
    }
}

void SetProtocolWhitelist(const MpvLibrary::Functions& api, mpv_handle* mpv, const char* option) {
    char key[] = "protocol_whitelist";
    mpv_node value{};
    value.format = MPV_FORMAT_STRING;
    value.u.string = const_cast<char*>(kProtocolWhitelist);
    char* keys[] = {key};
    mpv_node_list list{1, &value, keys};
    mpv_node map{};
    map.format = MPV_FORMAT_NODE_MAP;
    map.u.list = &list;
    api.mpv_set_option(mpv, option, MPV_FORMAT_NODE, &map);
}

}  // namespace

QvodPlayer::QvodPlayer(QWidget* parent, Output output)
    : QWidget(parent), m_output(output), m_swarm(new SwarmClient(this)) {
    connect(m_swarm, &SwarmClient::statusChanged, this, [this] { updateState(); });
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    // The engine parses numbers with the C locale and refuses to start under any other.
    std::setlocale(LC_NUMERIC, "C");
    const MpvLibrary* library = MpvLibrary::InUse();
    if (!library) {
        qWarning("player: no media engine library");
        return;
    }
    m_api = &library->functions();
    m_mpv = m_api->mpv_create();
    if (!m_mpv) {
        qWarning("player: the media engine could not be created");
        return;
    }
    // Platforms without OpenGL windows (offscreen, minimal) crash in QOpenGLWidget: play
    // without a picture there rather than bring the program down.
    const QString platform = QGuiApplication::platformName();
    const bool headless =
        output == Output::Headless || platform == "offscreen" || platform == "minimal";
    if (headless && output == Output::Video)
        qWarning("player: no video on the \"%s\" platform", qPrintable(platform));
    const std::pair<const char*, const char*> options[] = {
        {"config", "no"},
        {"terminal", "no"},
        {"idle", "yes"},
        {"vo", headless ? "null" : "libmpv"},
        {"ao", headless ? "null" : ""},
        {"audio-fallback-to-null", "yes"},
        {"hwdec", "no"},
        {"osc", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        // No scripts, no external downloaders, no playlists or references that lead elsewhere.
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"load-unsafe-playlists", "no"},
        {"access-references", "no"},
        {"sub-auto", "no"},
        // Stay on the last frame at the end, so Position reaches Duration, and never move on to
        // a preloaded item by itself: the caller decides what plays next.
        {"keep-open", "always"},
        {"prefetch-playlist", "yes"},
        {"network-timeout", "20"},
    };
    for (const auto& [name, value] : options) {
        if (*value) m_api->mpv_set_option_string(m_mpv, name, value);
    }
    SetProtocolWhitelist(*m_api, m_mpv, "demuxer-lavf-o");
    SetProtocolWhitelist(*m_api, m_mpv, "stream-lavf-o");
    if (qEnvironmentVariableIsSet("TEVANO_MPV_LOG")) m_api->mpv_request_log_messages(m_mpv, "v");

    if (const int rc = m_api->mpv_initialize(m_mpv); rc < 0) {
        qWarning("player: the media engine could not start: %s", m_api->mpv_error_string(rc));
        m_api->mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return;
    }
    for (const auto& p : kObserved) m_api->mpv_observe_property(m_mpv, p.id, p.name, p.format);
    // Lets a position set while the item opens become its start, instead of a later seek.
    m_api->mpv_hook_add(m_mpv, 0, "on_preloaded", 0);

    // Runs on an engine thread: it may not call the engine, only schedule a drain on ours.
    m_api->mpv_set_wakeup_callback(
        m_mpv,
        [](void* self) {
            auto* player = static_cast<QvodPlayer*>(self);
            if (player->m_drainQueued.exchange(true)) return;
            QMetaObject::invokeMethod(
                player, [player] { player->drainEvents(); }, Qt::QueuedConnection);
        },
        this);

    if (!headless) {
        m_video = new MpvVideoView(*m_api, m_mpv, this);
        m_video->setGeometry(rect());
    }
}

QvodPlayer::~QvodPlayer() {
    if (!m_mpv) return;
    m_api->mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    // The render context must go before the engine it draws.
    if (m_video) m_video->releaseRenderContext();
    m_api->mpv_terminate_destroy(m_mpv);
}

// ---- engine plumbing

void QvodPlayer::command(std::initializer_list<const char*> args, uint64_t replyId) {
    if (!m_mpv) return;
    std::vector<const char*> argv(args);
    argv.push_back(nullptr);
    m_api->mpv_command_async(m_mpv, replyId, argv.data());
}

void QvodPlayer::setFlag(const char* name, bool value) {
    if (!m_mpv) return;
    int flag = value ? 1 : 0;
    m_api->mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_FLAG, &flag);
}

void QvodPlayer::drainEvents() {
    m_drainQueued = false;
    if (!m_mpv) return;
    // Drain until empty: the wakeup callback fires once for any number of queued events.
    for (;;) {
        mpv_event* event = m_api->mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        handleEvent(*event);
    }
    updateState();
}

void QvodPlayer::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY: {
            if (event.reply_userdata == 0 || event.reply_userdata != m_loadRequest) break;
            if (event.error < 0) {
                qCInfo(lcEngine).noquote() << "could not open" << QString::fromStdString(m_loaded.target)
                                           << "-" << m_api->mpv_error_string(event.error);
                m_phase = Phase::Refused;
                break;
            }
            const auto* reply = static_cast<mpv_event_command*>(event.data);
            const mpv_node* id = MapValue(reply->result, "playlist_entry_id");
            if (id && id->format == MPV_FORMAT_INT64) m_entryId = id->u.int64;
            break;
        }
        case MPV_EVENT_START_FILE: {
            const auto* start = static_cast<mpv_event_start_file*>(event.data);
            if (m_entryId >= 0 && start->playlist_entry_id == m_entryId) {
                m_entryStarted = true;
            } else if (m_entryId >= 0 && m_phase != Phase::Loading) {
                // An entry we did not ask for (an expanded playlist): refuse to play it.
                command({"stop"});
                m_phase = Phase::Refused;
            }
            break;
        }
        case MPV_EVENT_HOOK: {
            const auto* hook = static_cast<mpv_event_hook*>(event.data);
            if (m_phase == Phase::Loading && m_entryStarted && m_pendingSeek >= 0) {
                // The engine waits in the hook, so this setting applies to this file's start.
                m_api->mpv_set_property_string(m_mpv, "file-local-options/start",
                                               std::to_string(m_pendingSeek).c_str());
                m_startApplied = true;
            }
            m_api->mpv_hook_continue(m_mpv, hook->id);
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            if (m_phase == Phase::Loading && m_entryStarted) {
                m_phase = Phase::Loaded;
                // The engine reports only changes: a file as long as the one before would keep
                // the 0 that the load set. Asked without waiting: this thread draws the video,
                // and the engine may be waiting for that drawing before it answers.
                m_api->mpv_get_property_async(m_mpv, m_loadRequest, "duration", MPV_FORMAT_DOUBLE);
                if (m_pendingSeek >= 0 && m_startApplied) {
                    m_timePos = m_pendingSeek;
                    m_pendingSeek = -1;
                } else if (m_pendingSeek >= 0) {
                    const std::string seconds = std::to_string(m_pendingSeek);
                    command({"seek", seconds.c_str(), "absolute"});
                    m_timePos = m_pendingSeek;
                    m_pendingSeek = -1;
                }
            }
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            if (m_phase == Phase::Loaded) m_restarted = true;
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<mpv_event_end_file*>(event.data);
            if (end->playlist_entry_id != m_entryId) break;
            if (m_phase != Phase::Loading && m_phase != Phase::Loaded) break;
            if (end->reason == MPV_END_FILE_REASON_ERROR ||
                end->reason == MPV_END_FILE_REASON_REDIRECT) {
                qCInfo(lcEngine).noquote()
                    << "could not play" << QString::fromStdString(m_loaded.target) << "-"
                    << (end->reason == MPV_END_FILE_REASON_REDIRECT
                            ? "a playlist, not followed"
                            : m_api->mpv_error_string(end->error));
                // A redirect means the file was a playlist; its entries are not followed.
                if (end->reason == MPV_END_FILE_REASON_REDIRECT) command({"stop"});
                if (end->reason == MPV_END_FILE_REASON_ERROR && m_phase == Phase::Loading &&
                    !m_swarmHash.empty() && swarmStreamFailed()) {
                    break;
                }
                m_phase = Phase::Refused;
            } else if (end->reason == MPV_END_FILE_REASON_EOF) {
                if (m_phase == Phase::Loaded) {
                    m_eofReached = true;
                } else {
                    m_phase = Phase::Refused;
                }
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE:
            handlePropertyChange(event);
            break;
        case MPV_EVENT_GET_PROPERTY_REPLY: {
            const auto* reply = static_cast<mpv_event_property*>(event.data);
            if (event.error >= 0 && event.reply_userdata == m_loadRequest &&
                m_phase == Phase::Loaded && reply->format == MPV_FORMAT_DOUBLE) {
                m_duration = *static_cast<double*>(reply->data);
            }
            break;
        }
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* msg = static_cast<mpv_event_log_message*>(event.data);
            qDebug().noquote() << "mpv" << msg->prefix << QString::fromUtf8(msg->text).trimmed();
            break;
        }
        default:
            break;
    }
}

void QvodPlayer::handlePropertyChange(const mpv_event& event) {
    const auto& p = *static_cast<mpv_event_property*>(event.data);
    switch (event.reply_userdata) {
        case kTimePos:
            // Until the file is open the engine has no position of ours to report.
            if (m_phase == Phase::Loaded && p.format == MPV_FORMAT_DOUBLE) m_timePos = AsDouble(p);
            break;
        case kDuration:
            m_duration = AsDouble(p);  // 0 while unknown
            break;
        case kPause:
            m_paused = AsFlag(p);
            break;
        case kPausedForCache:
            m_pausedForCache = AsFlag(p);
            break;
        case kEofReached:
            m_eofReached = AsFlag(p);
            break;
        case kVolume:
            if (p.format == MPV_FORMAT_DOUBLE) m_volume = AsDouble(p);
            break;
        case kCacheSpeed:
            m_cacheSpeed = AsInt(p);
            break;
        case kFileSize:
            m_fileSize = AsInt(p);
            break;
        case kVideoBitrate:
            m_videoBitrate = AsDouble(p);
            break;
        case kAudioBitrate:
            m_audioBitrate = AsDouble(p);
            break;
        case kCacheState: {
            m_cacheEnd = 0;
            m_cacheEof = false;
            if (p.format != MPV_FORMAT_NODE) break;
            const auto& state = *static_cast<mpv_node*>(p.data);
            if (const mpv_node* end = MapValue(state, "cache-end");
                end && end->format == MPV_FORMAT_DOUBLE)
                m_cacheEnd = end->u.double_;
            if (const mpv_node* eof = MapValue(state, "eof"); eof && eof->format == MPV_FORMAT_FLAG)
                m_cacheEof = eof->u.flag != 0;
            break;
        }
        default:
            break;
    }
}

// The engine's state as a PlayState code:
//   nothing loaded, or the address refused / not openable  -> 0 idle
//   stopped by Stop                                          -> 1 stopped
//   loadfile sent, the file (or connection) not yet open     -> 10 connecting
//   open, at the end (the engine holds the last frame)       -> 6 play ended
//   open, paused by the user                                 -> 2 paused
//   open, the engine waits for its cache to refill           -> 4 buffering
//   open, but no frame decoded yet                           -> 7 preparing to read
//   open and running                                         -> 3 playing
bool QvodPlayer::swarmActive() const {
    return !m_swarmHash.empty() && (m_phase == Phase::Loading || m_phase == Phase::Loaded);
}

int QvodPlayer::computeState() const {
    const tevano::EngineStatus status{m_phase, m_eofReached, m_paused, m_pausedForCache,
                                      m_restarted};
    if (m_swarmHash.empty()) return tevano::PlayStateOf(status);
    return tevano::PlayStateOf(status,
                               {m_swarm->engineLost(), m_swarmOpening, m_swarm->state()});
}

void QvodPlayer::updateState() {
    const int state = computeState();
    updateAdPage();
    if (state == m_state) return;
    m_state = state;
    emit playStateChanged(state);
}

void QvodPlayer::loadCurrentUrl() {
    m_phase = Phase::Loading;
    m_entryId = -1;
    m_entryStarted = false;
    m_restarted = false;
    m_pendingSeek = -1;
    m_startApplied = false;
    m_timePos = 0;
    m_duration = 0;
    m_eofReached = false;
    m_pausedForCache = false;
    m_cacheSpeed = 0;
    m_fileSize = 0;
    m_videoBitrate = m_audioBitrate = 0;
    m_cacheEnd = 0;
    m_cacheEof = false;
    setFlag("pause", false);
    m_paused = false;
    m_loadRequest = ++m_requests;
    command({"loadfile", m_loaded.target.c_str(), "replace"}, m_loadRequest);
    if (m_preloadTarget == m_loaded.target) {
        m_preloadTarget.clear();
    } else if (!m_preloadTarget.empty()) {
        appendPreload();
    }
}

void QvodPlayer::appendPreload() {
    // The engine fetches the next playlist entry ahead once the current one is fully read.
    command({"playlist-clear"});
    command({"loadfile", m_preloadTarget.c_str(), "append"});
}

// ---- members

std::string QvodPlayer::Url() const { return m_url; }

void QvodPlayer::SetUrl(const std::string& url) {
    m_url = url;
    if (!url.empty()) return;
    m_swarmOpening = false;
    m_swarmHash.clear();
    m_swarm->Watch("");
    if (m_phase == Phase::Loading || m_phase == Phase::Loaded) command({"stop"});
    m_phase = Phase::Empty;
    m_loaded = {};
    m_timePos = 0;
    updateState();
}

void QvodPlayer::Play() {
    if (m_url.empty()) return;
    if (tevano::IsSwarmAddress(m_url)) {
        playSwarm();
        return;
    }
    if (!m_swarmHash.empty()) {
        m_swarmHash.clear();
        m_swarmOpening = false;
        m_swarm->Watch("");
    }
    tevano::MediaAddress address = tevano::ClassifyMediaAddress(m_url);
    // A folder would be expanded into a playlist by the engine.
    if (address.kind == tevano::MediaKind::kLocalFile &&
        QFileInfo(QString::fromStdString(address.target)).isDir())
        address = {};
    if (address.kind == tevano::MediaKind::kRefused || !m_mpv) {
        qCInfo(lcPlayer).noquote() << (m_mpv ? "refused media address:" : "no media engine for:")
                                   << QString::fromStdString(m_url);
        if (m_phase == Phase::Loading || m_phase == Phase::Loaded) command({"stop"});
        m_phase = Phase::Refused;
        m_loaded = {};
        updateState();
        return;
    }
    const bool same = address.target == m_loaded.target;
    if (same && m_phase == Phase::Loaded) {
        if (m_eofReached) command({"seek", "0", "absolute"});
        setFlag("pause", false);
        m_paused = false;
    } else if (same && m_phase == Phase::Loading) {
        setFlag("pause", false);
        m_paused = false;
    } else {
        // Another item: what was fetched ahead for the one before no longer belongs to anything.
        if (!same && address.target != m_preloadTarget) m_preloadTarget.clear();
        m_loaded = address;
        loadCurrentUrl();
    }
    updateState();
}

void QvodPlayer::playSwarm() {
    const std::optional<tevano::SwarmAddress> item = tevano::ParseSwarmAddress(m_url);
    if (!item || !m_mpv) {
        qCInfo(lcPlayer).noquote() << "refused peer-to-peer address:" << QString::fromStdString(m_url);
        if (m_phase == Phase::Loading || m_phase == Phase::Loaded) command({"stop"});
        m_phase = Phase::Refused;
        m_loaded = {};
        m_swarmHash.clear();
        m_swarmOpening = false;
        m_swarm->Watch("");
        updateState();
        return;
    }
    if (item->infoHash == m_swarmHash && swarmActive() && !m_swarm->engineLost()) {
        // The same item again: go on where it is.
        setFlag("pause", false);
        m_paused = false;
        updateState();
        return;
    }
    if (m_phase == Phase::Loading || m_phase == Phase::Loaded) command({"stop"});
    m_phase = Phase::Loading;
    m_loaded = {};
    m_timePos = 0;
    m_duration = 0;
    m_restarted = false;
    m_eofReached = false;
    m_swarmHash = item->infoHash;
    m_swarmOpening = true;
    m_swarm->Watch(m_swarmHash);
    openSwarm(*item);
    updateState();
}

void QvodPlayer::openSwarm(const tevano::SwarmAddress& item) {
    const std::optional<std::string> stream = m_swarm->StreamAddress(item);
    if (!stream) {
        // No engine yet (it may be starting).
        openSwarmLater(item);
        return;
    }
    // The stream opens at once and asks the engine for the item itself; the add beside it
    // reaches the engine first when the media engine is slow to connect.
    m_swarmOpening = false;
    m_loaded = {tevano::MediaKind::kNetwork, *stream};
    loadCurrentUrl();
    m_swarm->Add(item);
}

bool QvodPlayer::swarmStreamFailed() {
    const std::string url = m_url;
    const std::optional<tevano::SwarmAddress> item = tevano::ParseSwarmAddress(url);
    // Another address was set meanwhile: the failed stream is simply over.
    if (!item || item->infoHash != m_swarmHash) return false;
    // Whether the engine answers tells a stream it could not open from an engine that is gone
    // and left its endpoint file behind; meanwhile the item is still opening.
    m_swarmOpening = true;
    m_swarm->Add(*item, [this, url, item = *item](bool answered) {
        if (m_url != url || !m_swarmOpening || m_swarmHash != item.infoHash) return;
        if (answered) {
            m_swarmOpening = false;
            m_phase = Phase::Refused;
            m_loaded = {};
        } else {
            openSwarmLater(item);
        }
        updateState();
    });
    return true;
}

void QvodPlayer::openSwarmLater(const tevano::SwarmAddress& item) {
    const std::string url = m_url;
    QTimer::singleShot(1000, this, [this, url, item] {
        if (m_url == url && m_swarmOpening && m_swarmHash == item.infoHash) openSwarm(item);
    });
}

void QvodPlayer::setEngineFolder(std::function<std::string()> folder) {
    m_swarm->engineFolder = std::move(folder);
}

std::string QvodPlayer::swarmState() const { return swarmActive() ? m_swarm->state() : ""; }

void QvodPlayer::Pause() {
    if (m_phase != Phase::Loading && m_phase != Phase::Loaded) return;
    setFlag("pause", true);
    m_paused = true;
    updateState();
}

void QvodPlayer::Stop() {
    if (m_phase == Phase::Empty) return;
    m_swarmOpening = false;
    if (m_phase == Phase::Loading || m_phase == Phase::Loaded) command({"stop"});
    m_phase = Phase::Stopped;
    m_timePos = 0;
    m_pendingSeek = -1;
    updateState();
}

int QvodPlayer::Position() const {
    if (m_phase == Phase::Loading && m_pendingSeek >= 0) return static_cast<int>(m_pendingSeek);
    if (m_phase != Phase::Loaded) return 0;
    return std::max(0, static_cast<int>(m_timePos));
}

void QvodPlayer::SetPosition(int seconds) {
    double target = std::max(0, seconds);
    if (m_phase == Phase::Loading) {
        m_pendingSeek = target;
        m_startApplied = false;
        return;
    }
    if (m_phase != Phase::Loaded) return;
    if (m_duration > 0) target = std::min(target, m_duration);
    const std::string text = std::to_string(target);
    command({"seek", text.c_str(), "absolute"});
    m_timePos = target;
}

int QvodPlayer::Duration() const {
    return m_phase == Phase::Loaded ? static_cast<int>(m_duration) : 0;
}

int QvodPlayer::Volume() const { return static_cast<int>(std::lround(m_volume)); }

void QvodPlayer::SetVolume(int percent) {
    // Callers step the volume by ±10 without bounds of their own.
    m_volume = std::clamp(percent, 0, 100);
    if (m_mpv) m_api->mpv_set_property_async(m_mpv, 0, "volume", MPV_FORMAT_DOUBLE, &m_volume);
}

void QvodPlayer::SetMute(int value) { setFlag("mute", value != 0); }

void QvodPlayer::SetFullScreen(int value) {
    if (value == 0) {
        leaveFullScreen();
        return;
    }
    if (m_fullScreen) return;
    m_normalGeometry = geometry();
    QScreen* where = screen();
    m_fullScreen = true;
    setWindowFlag(Qt::Window, true);
    // Without a window manager the full-screen request alone changes nothing: cover the screen.
    if (where) setGeometry(where->geometry());
    showFullScreen();
    activateWindow();
    setFocus();
}

void QvodPlayer::leaveFullScreen() {
    if (!m_fullScreen) return;
    m_fullScreen = false;
    setWindowFlag(Qt::Window, false);
    setGeometry(m_normalGeometry);
    show();
}

int QvodPlayer::PlayState() const { return m_state; }

int QvodPlayer::DownloadRate() const {
    if (m_phase != Phase::Loading && m_phase != Phase::Loaded) return 0;
    if (swarmActive()) return std::min(m_swarm->rateKBs(), 32767);
    if (m_loaded.kind != tevano::MediaKind::kNetwork) return 0;
    // Read as a 16-bit value by callers.
    return static_cast<int>(std::min<int64_t>(m_cacheSpeed / 1024, 32767));
}

int QvodPlayer::DownloadProgress() const {
    if (swarmActive()) return std::clamp(m_swarm->thousandths(), 0, 1000);
    if (m_phase != Phase::Loaded) return 0;
    if (m_loaded.kind == tevano::MediaKind::kLocalFile) return 1000;
    if (m_cacheEof) return 1000;
    if (m_duration <= 0) return 0;
    // Short of the end of the stream the media is never wholly held.
    return std::clamp(static_cast<int>(m_cacheEnd / m_duration * 1000), 0, 999);
}

int QvodPlayer::BitRate() const {
    if (m_phase != Phase::Loaded) return 0;
    // The whole file over its length is steady from the start; the stream bit rates need a
    // few key frames before they exist.
    if (m_fileSize > 0 && m_duration > 0)
        return static_cast<int>(static_cast<double>(m_fileSize) * 8 / m_duration / 1000);
    return static_cast<int>((m_videoBitrate + m_audioBitrate) / 1000);
}

void QvodPlayer::Preload(const std::string& url) {
    // A peer-to-peer item is fetched ahead by the engine, into the download folder.
    if (tevano::IsSwarmAddress(url)) {
        if (const auto item = tevano::ParseSwarmAddress(url)) m_swarm->Add(*item);
        return;
    }
    const tevano::MediaAddress address = tevano::ClassifyMediaAddress(url);
    // Local files need no fetching ahead.
    if (address.kind != tevano::MediaKind::kNetwork) return;
    if (address.target == m_preloadTarget) return;  // already queued: keep its fetch going
    m_preloadTarget = address.target;
    if ((m_phase == Phase::Loading || m_phase == Phase::Loaded) &&
        m_preloadTarget != m_loaded.target)
        appendPreload();
}

void QvodPlayer::SetAdPageUrl(const std::string& url) {
    m_adPageUrl = QString::fromStdString(url);
    if (m_adView) m_adView->setUrl(QUrl(m_adPageUrl));
    updateAdPage();
}

bool QvodPlayer::isAdPageShown() const { return m_adView && !m_adView->isHidden(); }

bool QvodPlayer::adPageWanted() const {
    const bool nothingLoaded =
        m_phase == Phase::Empty || m_phase == Phase::Stopped || m_phase == Phase::Refused;
    return nothingLoaded && !m_adPageUrl.isEmpty();
}

void QvodPlayer::updateAdPage() {
    const bool show = adPageWanted();
    if (show && !m_adView) {
        // Made a moment later: the program sets the page at start and, given an item on its
        // command line, plays it at once; a web view made for nothing would slow that start.
        if (!m_adViewQueued) {
            m_adViewQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_adViewQueued = false;
                    if (m_adView || !adPageWanted()) return;
                    m_adView = new QWebEngineView(this);
                    // An ad plays what its page starts, as the window's ad panes do.
                    m_adView->settings()->setAttribute(
                        QWebEngineSettings::PlaybackRequiresUserGesture, false);
                    m_adView->setGeometry(rect());
                    m_adView->setUrl(QUrl(m_adPageUrl));
                    m_adView->hide();
                    updateAdPage();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    if (!m_adView || show == !m_adView->isHidden()) return;
    m_adView->setVisible(show);
    if (show) m_adView->raise();
}

// While the video fills the screen the container still has its place in the window: layout
// reads and moves it, and the control returns there.
void QvodPlayer::Move(int left, int top, int width, int height) {
    const QRect place(left, top, std::max(0, width), std::max(0, height));
    if (m_fullScreen) {
        m_normalGeometry = place;
    } else {
        setGeometry(place);
    }
}

int QvodPlayer::Width() const { return m_fullScreen ? m_normalGeometry.width() : width(); }
int QvodPlayer::Height() const { return m_fullScreen ? m_normalGeometry.height() : height(); }
bool QvodPlayer::Visible() const { return !isHidden(); }
void QvodPlayer::SetVisible(bool visible) { setVisible(visible); }

QVariant QvodPlayer::engineProperty(const char* name) const {
    if (!m_mpv) return {};
    mpv_node node{};
    if (m_api->mpv_get_property(m_mpv, name, MPV_FORMAT_NODE, &node) < 0) return {};
    QVariant value = NodeToVariant(node);
    m_api->mpv_free_node_contents(&node);
    return value;
}

int QvodPlayer::framesDrawn() const { return m_video ? m_video->framesDrawn() : 0; }

void QvodPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_video) m_video->setGeometry(rect());
    if (m_adView) m_adView->setGeometry(rect());
}

void QvodPlayer::keyPressEvent(QKeyEvent* event) {
    if (m_fullScreen && event->key() == Qt::Key_Escape) {
        leaveFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QvodPlayer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_fullScreen) {
        leaveFullScreen();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace tevano::app
