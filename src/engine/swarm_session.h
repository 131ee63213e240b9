#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/session.hpp>
#include <libtorrent/torrent_handle.hpp>

#include "core/engine/engine_status.h"
#include "core/engine/swarm_address.h"

namespace tevano::engine {

// Where and how the engine downloads.
struct SessionOptions {
    std::string downloadFolder;  // ends in "/"
    std::string resumeFolder;    // ends in "/"; the fast-resume data of every item
    std::string listen = "0.0.0.0:0,[::]:0";
    std::vector<std::string> trackers;  // announced to for every item
    bool localDiscovery = true;         // DHT and local peer discovery
};

// An item's state as the program shows it.
using ItemStatus = tevano::EngineItemStatus;

// The libtorrent session: one item per info-hash, each keeping only its named file, under that
// name, in the download folder. A background thread handles the session's events.
class SwarmSession {
public:
    explicit SwarmSession(SessionOptions options);
    ~SwarmSession();
    SwarmSession(const SwarmSession&) = delete;
    SwarmSession& operator=(const SwarmSession&) = delete;

    // Adds the item, or finds it when it is there; it downloads once its metadata is known and
    // found safe. Metadata comes from peers, or from fetchMetadata (the web seeds' copy).
    void Add(const SwarmAddress& item);
    // The item's state; with a wait, not before its state word differs from unlike or the wait
    // has passed, so that a watcher learns of a change at once without asking again and again.
    std::optional<ItemStatus> Status(const std::string& infoHash, const std::string& unlike = "",
                                     std::chrono::milliseconds wait = {});
    // The size of the item's file, as its address gives it; nothing for an unknown item.
    std::optional<uint64_t> Size(const std::string& infoHash);

    // Reads up to length bytes of the item's file at offset, waiting until the pieces that hold
    // them are here; the download goes on in order from there, so the playing position comes
    // first. Returns the bytes read; nothing when the item is unknown, refused, stopped by an
    // error, or keepWaiting turned false meanwhile.
    std::optional<std::string> Read(const std::string& infoHash, uint64_t offset, size_t length,
                                    const std::function<bool()>& keepWaiting);

    // Ends every read that waits, and refuses new ones: the engine is about to end.
    void CloseReads();
    // Stores every item's resume data; used before the engine ends.
    void SaveAll();

    // Loads metadata for items that wait for it: set by the engine, run on a thread of its own.
    std::function<std::optional<std::string>(const SwarmAddress&)> fetchMetadata;

private:
    struct Item;
    void HandleAlerts();
    void AddWithFetchedMetadata(const SwarmAddress& address, lt::add_torrent_params params);
    void AddToSession(Item& item, lt::add_torrent_params params);
    // The item's file among these, or nothing when it is refused for them.
    std::optional<lt::file_index_t> Choose(Item& item, const lt::file_storage& files);
    void OnMetadata(Item& item);
    // Marks the pieces the session holds for the item, as its check found them.
    void MarkPiecesHere(Item& item);
    ItemStatus StatusOf(Item& item);
    void Refuse(Item& item, const std::string& why);
    Item* Find(const std::string& infoHash);
    void Prioritise(Item& item, int firstPiece);
    void WriteResume(const std::string& infoHash, const std::vector<char>& data);

    SessionOptions m_options;
    lt::session m_session;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::unique_ptr<Item>> m_items;
    bool m_stopping = false;
    bool m_readsClosed = false;
    int m_pendingSaves = 0;
    std::thread m_alerts;
    std::vector<std::thread> m_fetches;
};

}  // namespace tevano::engine
