#include "app/playback/swarm_client.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>

#include "core/engine/engine_status.h"
namespace tevano::app {

SwarmClient::SwarmClient(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    // The engine is on this machine: no proxy stands between.
    m_network->setProxy(QNetworkProxy::NoProxy);
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &SwarmClient::Poll);
}

std::optional<EngineEndpoint> SwarmClient::Endpoint() const {
    const std::string folder = engineFolder ? engineFolder() : "";
    if (folder.empty()) return std::nullopt;
    return ReadEngineEndpoint(EngineDataFolder(folder));
}

QNetworkReply* SwarmClient::Get(const EngineEndpoint& endpoint, const std::string& pathAndQuery) {
    const QString text = QString("http://127.0.0.1:%1").arg(endpoint.port) +
                         QString::fromStdString(pathAndQuery) + "&token=" +
                         QString::fromStdString(endpoint.token);
    QNetworkRequest request{QUrl(text)};
    request.setTransferTimeout(5000);
    return m_network->get(request);
}

namespace {

std::string Encoded(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

}  // namespace

void SwarmClient::Open(const SwarmAddress& item,
                       std::function<void(std::optional<std::string>)> reply) {
    const auto endpoint = Endpoint();
    if (!endpoint) {
        // Answered as an event of its own, as a network reply would be.
        QMetaObject::invokeMethod(this, [reply] { reply(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply* r = Get(*endpoint, "/add?address=" + Encoded(FormatSwarmAddress(item)));
    connect(r, &QNetworkReply::finished, this, [r, endpoint = *endpoint, reply] {
        r->deleteLater();
        if (r->error() != QNetworkReply::NoError) {
            reply(std::nullopt);
            return;
        }
        const std::string hash = r->readAll().trimmed().toStdString();
        reply("http://127.0.0.1:" + std::to_string(endpoint.port) + "/stream?hash=" + hash +
              "&token=" + endpoint.token);
    });
}

void SwarmClient::Add(const SwarmAddress& item) {
    if (const auto endpoint = Endpoint()) {
        QNetworkReply* r = Get(*endpoint, "/add?address=" + Encoded(FormatSwarmAddress(item)));
        connect(r, &QNetworkReply::finished, r, &QObject::deleteLater);
    }
}

void SwarmClient::Watch(const std::string& infoHash) {
    m_watched = infoHash;
    m_thousandths = m_rateKBs = 0;
    m_state.clear();
    m_engineLost = false;
    if (infoHash.empty()) {
        m_poll.stop();
        return;
    }
    m_poll.start();
    Poll();
}

void SwarmClient::Poll() {
    if (m_polling || m_watched.empty()) return;
    const auto endpoint = Endpoint();
    if (!endpoint) {
        m_engineLost = true;
        emit statusChanged();
        return;
    }
    m_polling = true;
    QNetworkReply* r = Get(*endpoint, "/status?hash=" + m_watched);
    connect(r, &QNetworkReply::finished, this, [this, r, hash = m_watched] {
        r->deleteLater();
        m_polling = false;
        if (hash != m_watched) return;
        if (r->error() != QNetworkReply::NoError) {
            m_engineLost = true;
        } else {
            const tevano::EngineItemStatus status =
                tevano::ParseEngineItemStatus(r->readAll().toStdString());
            m_thousandths = status.thousandths;
            m_rateKBs = status.rateKBs;
            m_state = status.state;
            m_engineLost = false;
        }
        emit statusChanged();
    });
}

}  // namespace tevano::app
