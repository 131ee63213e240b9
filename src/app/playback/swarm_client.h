#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "core/engine/engine_endpoint.h"
#include "core/engine/swarm_address.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tevano::app {

// The player's side of the download engine: asks it for peer-to-peer items and watches the one
// that plays, over its loopback endpoint. Every request is asynchronous.
class SwarmClient : public QObject {
    Q_OBJECT
public:
    explicit SwarmClient(QObject* parent = nullptr);

    // The folder of the engine to ask (ending in "/"); "" while none is known.
    std::function<std::string()> engineFolder;

    // Asks the engine for the item; the reply gives the address of its loopback stream, or
    // nothing when no engine answered.
    void Open(const SwarmAddress& item, std::function<void(std::optional<std::string>)> reply);
    // Asks the engine to download the item, for a later play.
    void Add(const SwarmAddress& item);
    // Follows the item's state: each change as the engine sees it, and its progress every
    // second; "" stops.
    void Watch(const std::string& infoHash);

    int thousandths() const { return m_thousandths; }
    int rateKBs() const { return m_rateKBs; }
    // The engine's word for the item ("waiting", "downloading", "complete", "disk full", ...).
    const std::string& state() const { return m_state; }
    // The engine did not answer the last poll.
    bool engineLost() const { return m_engineLost; }

signals:
    void statusChanged();

private:
    std::optional<EngineEndpoint> Endpoint() const;
    QNetworkReply* Get(const EngineEndpoint& endpoint, const std::string& pathAndQuery);
    void Poll();
    // Asks at once, dropping an ask on its way.
    void PollNow();

    static constexpr int kPollMs = 1000;

    QNetworkAccessManager* m_network;
    QTimer m_poll;
    std::string m_watched;
    int m_thousandths = 0;
    int m_rateKBs = 0;
    std::string m_state;
    bool m_engineLost = false;
    QNetworkReply* m_pending = nullptr;  // the ask on its way
};

}  // namespace tevano::app
