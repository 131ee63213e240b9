/*
 * Puts the player on the desktop session bus as an MPRIS2 service and keeps the bus's view of its
 * properties current. The constructor exports the two adaptors at the object path, claims a bus
 * name and, once that succeeds, starts a 500 ms poll. If a step fails it logs the reason and
 * stops, and with no name set publishChanges and the destructor do nothing. Changes are published
 * by comparing a fresh snapshot of the Player properties with the last one sent and signalling the
 * difference. Commands from the bus go through request, which runs them via the main window and
 * publishes before and after.
 */
#include "app/desktop/mpris_service.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMetaProperty>

#include "app/desktop/mpris_adaptors.h"
#include "app/mainwindow/main_window.h"
#include "app/platform/log_categories.h"

namespace tevano::app {

namespace {

// The interface named in PropertiesChanged; it has to equal the Q_CLASSINFO name of
// MprisPlayerAdaptor.
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

}  // namespace

MprisService::MprisService(MainWindow& window, tevano::MediaRemote& remote)
    : m_window(window), m_remote(remote) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lcMpris) << "no session bus: media keys and desktop widgets are off";
        return;
    }
    // Both adaptors take this service as parent. Only the player's pointer is kept, because
    // publishing and Seeked need it.
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCInfo(lcMpris) << "the player's object is taken on the session bus";
        // m_name stays empty on this path, so no poll starts and the destructor unregisters
        // nothing.
        return;
    }
    // Another program of ours may hold the plain name: the usual instance suffix then.
    const QString plain = QString::fromLatin1(kServiceName);
    // Example: with pid 4242 the fallback name is kServiceName followed by ".instance4242". The
    // first name obtained is kept.
    for (const QString& name :
         {plain, plain + ".instance" + QString::number(QCoreApplication::applicationPid())}) {
        if (bus.registerService(name)) {
            m_name = name;
            break;
        }
    }
    if (m_name.isEmpty()) {
        // Unregistering the object means a start that failed leaves nothing exported on the bus.
        bus.unregisterObject(kObjectPath);
        qCInfo(lcMpris) << "no name free on the session bus";
        return;
    }
    // The first snapshot is the baseline, so the first poll sends only real changes.
    m_published = playerProperties();
    connect(&m_watch, &QTimer::timeout, this, &MprisService::publishChanges);
    m_watch.start(500);
}

MprisService::~MprisService() {
    if (m_name.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(m_name);
    bus.unregisterObject(kObjectPath);
}

void MprisService::request(const std::function<void(tevano::MediaRemote&)>& call) {
    // The state the request starts from goes out first: a client must see the change even when
    // the last poll missed the state it saw (it may have lasted less than a poll).
    publishChanges();
    // The command runs through the window's run rather than calling the remote directly; the
    // second publish then sends whatever it changed.
    m_window.run([&] { call(m_remote); });
    publishChanges();
}

QString MprisService::trackId() const {
    const tevano::MediaRemote::State s = m_remote.Now();
    if (!s.canPlay) return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    // The id is a hash of the title with seed 0, so the same title always gives the same path and
    // a client's later SetPosition still matches. Two items with equal titles share one id.
    return QStringLiteral("/org/tevano/Tevano/track/%1")
        .arg(qHash(QString::fromStdString(s.title), 0));
}

void MprisService::raiseWindow() {
    // showNormal first restores a minimized or hidden window, then it is raised and given focus.
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

void MprisService::seeked() {
    // m_player stays null when there is no session bus, so the signal is skipped.
    if (m_player) emit m_player->Seeked(m_player->position());
}

QVariantMap MprisService::playerProperties() const {
    QVariantMap map;
    const QMetaObject* meta = m_player->metaObject();
    // Starting at propertyOffset skips the properties inherited from QObject, leaving only the
    // adaptor's own.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // The position moves all the time; the bus is told of jumps only (Seeked).
        if (QLatin1String(p.name()) == QLatin1String("Position")) continue;
        map.insert(QString::fromLatin1(p.name()), p.read(m_player));
    }
    return map;
}

void MprisService::publishChanges() {
    if (m_name.isEmpty()) return;
    const QVariantMap now = playerProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // A key missing from the last snapshot compares against an empty QVariant and counts as
        // changed. Example: volume moving from 50 to 60 between polls sends only Volume = 0.6.
        if (m_published.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
    }
    m_published = now;
    if (changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    // The empty list is the invalidated-properties argument: every changed value is sent in full.
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace tevano::app
