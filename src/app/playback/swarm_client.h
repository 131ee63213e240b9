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

    // The address of the item's loopback stream, known at once from the engine's endpoint file;
    // the stream names the item, so that opening it asks the engine for it. Nothing while no
    // engine is known.
    std::optional<std::string> StreamAddress(const SwarmAddress& item) const;
    // Asks the engine to download the item; done tells whether an engine answered.
    void Add(const SwarmAddress& item, std::function<void(bool answered)> done = {});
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
