#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <functional>

#include "core/playback/media_remote.h"

namespace tevano::app {

class MainWindow;
class MprisPlayerAdaptor;

// The player on the session bus as an MPRIS2 media player, so that media keys and the
// desktop's player widgets reach it. Requests run through the core's `MediaRemote`, the same
// handlers as the transport bar's, inside the window's `run`. Without a session bus, or with
// every name taken, it stays off and the program runs as without it.
class MprisService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.tevano";

    MprisService(MainWindow& window, tevano::MediaRemote& remote);
    ~MprisService() override;

    // The bus name it holds; "" when off.
    QString serviceName() const { return m_name; }

    tevano::MediaRemote::State state() const { return m_remote.Now(); }
    // Runs a request on the remote and shows its result in the window.
    void request(const std::function<void(tevano::MediaRemote&)>& call);
    // The id of the item that plays: a new one for every title.
    QString trackId() const;
    void raiseWindow();
    // Tells the bus the playing position jumped.
    void seeked();

private:
    // Sends PropertiesChanged for the player's properties that changed since the last look.
    void publishChanges();
    QVariantMap playerProperties() const;

    MainWindow& m_window;
    tevano::MediaRemote& m_remote;
    MprisPlayerAdaptor* m_player = nullptr;
    QString m_name;
    QVariantMap m_published;
    QTimer m_watch;
};

}  // namespace tevano::app
