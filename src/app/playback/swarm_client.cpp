#include "app/playback/swarm_client.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

#include "core/engine/engine_status.h"
namespace tevano::app {

SwarmClient::SwarmClient(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    // The engine is on this machine: no proxy stands between.
    m_network->setProxy(QNetworkProxy::NoProxy);
    m_poll.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, &SwarmClient::Poll);
}

std::optional<EngineEndpoint> SwarmClient::Endpoint() const {
    const std::string folder = engineFolder ? engineFolder() : "";
    if (folder.empty()) return std::nullopt;
    return ReadEngineEndpoint(EngineDataFolder(folder));
}

QNetworkReply* SwarmClient::Get(const EngineEndpoint& endpoint, const std::string& pathAndQuery) {
    const QString text = QString("http://127.0.0.1:%1").arg(endpoint.port) +
                         QString::fromStdString(pathAndQuery) +
                         "&token=" + QString::fromStdString(endpoint.token);
    QNetworkRequest request{QUrl(text)};
    request.setTransferTimeout(5000);
    return m_network->get(request);
}

namespace {

std::string Encoded(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

}  // namespace

std::optional<std::string> SwarmClient::StreamAddress(const SwarmAddress& item) const {
    const auto endpoint = Endpoint();
    if (!endpoint) return std::nullopt;
    return "http://127.0.0.1:" + std::to_string(endpoint->port) + "/stream?hash=" + item.infoHash +
           "&address=" + Encoded(FormatSwarmAddress(item)) + "&token=" + endpoint->token;
}

void SwarmClient::Add(const SwarmAddress& item, std::function<void(bool answered)> done) {
    const auto endpoint = Endpoint();
    if (!endpoint) {
        // Answered as an event of its own, as a network reply would be.
        if (done) QMetaObject::invokeMethod(this, [done] { done(false); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply* r = Get(*endpoint, "/add?address=" + Encoded(FormatSwarmAddress(item)));
    connect(r, &QNetworkReply::finished, this, [this, r, hash = item.infoHash, done] {
        r->deleteLater();
        const bool answered = r->error() == QNetworkReply::NoError;
        // The engine knows the item now: its state need not wait for the next ask, nor for
        // the answer to one sent before the item was there.
        if (answered && hash == m_watched) PollNow();
        if (done) done(answered);
    });
}

void SwarmClient::Watch(const std::string& infoHash) {
    m_watched = infoHash;
    m_thousandths = m_rateKBs = 0;
    m_state.clear();
    m_engineLost = false;
    PollNow();
}

void SwarmClient::PollNow() {
    m_poll.stop();
    if (m_pending) {
        // Its answer would come late, or be of the item watched before.
        m_pending->disconnect(this);
        m_pending->abort();
        m_pending->deleteLater();
        m_pending = nullptr;
    }
    Poll();
}

void SwarmClient::Poll() {
    if (m_pending || m_watched.empty()) return;
    const auto endpoint = Endpoint();
    if (!endpoint) {
        m_engineLost = true;
        emit statusChanged();
        m_poll.start(kPollMs);
        return;
    }
    // The engine holds the ask until the state changes or a second passed, so a change is
    // known at once, and an unchanged item is asked about once a second.
    const std::string known = m_state;
    QNetworkReply* r = Get(*endpoint, "/status?hash=" + m_watched + "&unlike=" + Encoded(known) +
                                          "&wait=" + std::to_string(kPollMs));
    m_pending = r;
    QElapsedTimer asked;
    asked.start();
    connect(r, &QNetworkReply::finished, this, [this, r, known, asked] {
        r->deleteLater();
        m_pending = nullptr;
        if (r->error() == QNetworkReply::NoError) {
            const tevano::EngineItemStatus status =
                tevano::ParseEngineItemStatus(r->readAll().toStdString());
            m_thousandths = status.thousandths;
            m_rateKBs = status.rateKBs;
            m_state = status.state;
            m_engineLost = false;
        } else if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 404 &&
                   m_state.empty()) {
            // The engine answers but has not the item yet: its add may still be on the way.
            m_engineLost = false;
        } else {
            m_engineLost = true;
        }
        emit statusChanged();
        // A change is followed at once; otherwise no sooner than a second after the last ask,
        // whatever the engine's wait.
        const bool changed = m_state != known && !m_engineLost;
        m_poll.start(changed ? 0 : std::max<int>(0, kPollMs - static_cast<int>(asked.elapsed())));
    });
}

}  // namespace tevano::app
