/*
 * Implements both MPRIS D-Bus interfaces on top of MprisService. Each property getter reads a
 * fresh state snapshot from the service, and each method is forwarded as a lambda through
 * MprisService::request, which runs it against the MediaRemote and publishes any changed
 * properties. Times cross the bus in microseconds and are converted to and from the whole seconds
 * the player uses.
 */
#include "app/desktop/mpris_adaptors.h"

#include <QDBusObjectPath>
#include <algorithm>
#include <cmath>

#include "app/desktop/mpris_service.h"

namespace tevano::app {

namespace {

using Status = tevano::MediaRemote::Status;

// MPRIS counts time in microseconds.
constexpr qlonglong kMicroseconds = 1000000;

// Integer division truncates toward zero: 2 500 000 µs becomes 2 s, and -1 500 000 becomes -1.
int ToSeconds(qlonglong microseconds) { return static_cast<int>(microseconds / kMicroseconds); }

}  // namespace

MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), m_service(service) {}

void MprisRootAdaptor::Raise() { m_service->raiseWindow(); }

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), m_service(service) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    // Every status other than Playing and Paused is reported as "Stopped".
    switch (m_service->state().status) {
        case Status::Playing:
            return QStringLiteral("Playing");
        case Status::Paused:
            return QStringLiteral("Paused");
        default:
            return QStringLiteral("Stopped");
    }
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    const tevano::MediaRemote::State s = m_service->state();
    QVariantMap map;
    // The track id is always inserted. When nothing can play, the service gives its no-track path
    // and the map holds only that key.
    map.insert("mpris:trackid", QVariant::fromValue(QDBusObjectPath(m_service->trackId())));
    if (!s.canPlay) return map;
    map.insert("xesam:title", QString::fromStdString(s.title));
    // The length is left out when it is unknown (0 or less); 90 s is sent as 90 000 000.
    if (s.lengthSeconds > 0) map.insert("mpris:length", s.lengthSeconds * kMicroseconds);
    return map;
}

// The player keeps volume as a percent and the bus uses a fraction, so 75 becomes 0.75.
double MprisPlayerAdaptor::volume() const { return m_service->state().volume / 100.0; }

void MprisPlayerAdaptor::setVolume(double volume) {
    // NaN and infinities are dropped. Other values are clamped and rounded: 0.756 gives 76, and
    // 1.4 gives 100.
    if (!std::isfinite(volume)) return;
    const int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
    m_service->request([percent](tevano::MediaRemote& r) { r.SetVolume(percent); });
}

qlonglong MprisPlayerAdaptor::position() const {
    // Only whole seconds are reported, so the position moves in steps of 1 000 000.
    return m_service->state().positionSeconds * kMicroseconds;
}

bool MprisPlayerAdaptor::canGoNext() const { return m_service->state().canGoNext; }
bool MprisPlayerAdaptor::canGoPrevious() const { return m_service->state().canGoPrevious; }
bool MprisPlayerAdaptor::canPlay() const { return m_service->state().canPlay; }
bool MprisPlayerAdaptor::canSeek() const { return m_service->state().canSeek; }

void MprisPlayerAdaptor::Next() {
    m_service->request([](tevano::MediaRemote& r) { r.Next(); });
}
void MprisPlayerAdaptor::Previous() {
    m_service->request([](tevano::MediaRemote& r) { r.Previous(); });
}
void MprisPlayerAdaptor::Pause() {
    m_service->request([](tevano::MediaRemote& r) { r.Pause(); });
}
void MprisPlayerAdaptor::PlayPause() {
    m_service->request([](tevano::MediaRemote& r) { r.PlayPause(); });
}
void MprisPlayerAdaptor::Stop() {
    m_service->request([](tevano::MediaRemote& r) { r.Stop(); });
}
void MprisPlayerAdaptor::Play() {
    m_service->request([](tevano::MediaRemote& r) { r.Play(); });
}

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    // A relative offset below one second truncates to 0, so SeekBy(0) is sent. Seeked is emitted
    // after the request, carrying the position read at that time.
    m_service->request([offset](tevano::MediaRemote& r) { r.SeekBy(ToSeconds(offset)); });
    m_service->seeked();
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // A request for an item that no longer plays is stale.
    if (trackId.path() != m_service->trackId()) return;
    m_service->request([position](tevano::MediaRemote& r) { r.SeekTo(ToSeconds(position)); });
    m_service->seeked();
}

}  // namespace tevano::app
