#include "engine/swarm_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <libtorrent/alert_types.hpp>
#include <libtorrent/bdecode.hpp>
#include <libtorrent/read_resume_data.hpp>
#include <libtorrent/settings_pack.hpp>
#include <libtorrent/torrent_info.hpp>
#include <libtorrent/torrent_status.hpp>
#include <libtorrent/write_resume_data.hpp>

#include "core/engine/file_pieces.h"
#include "engine/cancel_timeout.h"
#include "engine/metadata_check.h"
#include "engine/no_delay.h"

namespace tevano::engine {

namespace {

using namespace std::chrono_literals;

// How far ahead of the playing position pieces get deadlines, and the first deadline (ms).
constexpr int kUrgentPieces = 8;
constexpr int kFirstDeadlineMs = 500;
constexpr int kDeadlineStepMs = 250;
// The most one read hands back, so a read waits for a few pieces only.
constexpr size_t kMaxRead = 256 * 1024;

std::optional<lt::sha1_hash> HashOf(const std::string& hex) {
    if (hex.size() != 40) return std::nullopt;
    char bytes[20];
    for (int i = 0; i < 20; ++i) {
        unsigned value = 0;
        if (std::sscanf(hex.c_str() + 2 * i, "%2x", &value) != 1) return std::nullopt;
        bytes[i] = static_cast<char>(value);
    }
    return lt::sha1_hash(bytes);
}

std::string HexOf(const lt::sha1_hash& hash) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (char c : hash) {
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::optional<std::vector<char>> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file left out but the chosen one.
std::vector<lt::download_priority_t> OnlyFile(lt::file_index_t chosen, int files) {
    std::vector<lt::download_priority_t> priorities(static_cast<size_t>(files), lt::dont_download);
    priorities[static_cast<size_t>(static_cast<int>(chosen))] = lt::default_priority;
    return priorities;
}

}  // namespace

struct SwarmSession::Item {
    SwarmAddress address;
    lt::torrent_handle handle;
    bool ready = false;   // metadata checked, only the named file wanted
    std::string refused;  // why it was refused; "" while it is not
    std::string error;    // a stop by the storage ("disk full")
    int urgentFrom = -1;  // the first piece of the urgent window; -1: none
    FilePieces pieces;    // of the named file, once ready
};

namespace {

// The session's settings from the start, so that nothing it should not do (DHT, port mapping)
// runs even for a moment.
lt::session_params ParamsOf(const SessionOptions& options) {
    lt::settings_pack pack;
    pack.set_str(lt::settings_pack::listen_interfaces, options.listen);
    pack.set_int(lt::settings_pack::alert_mask,
                 lt::alert_category::status | lt::alert_category::error |
                     lt::alert_category::storage | lt::alert_category::piece_progress);
    pack.set_bool(lt::settings_pack::enable_dht, options.localDiscovery);
    pack.set_bool(lt::settings_pack::enable_lsd, options.localDiscovery);
    pack.set_bool(lt::settings_pack::enable_upnp, false);
    pack.set_bool(lt::settings_pack::enable_natpmp, false);
    // Peers of one machine (several engines, a seeding client) share one address.
    pack.set_bool(lt::settings_pack::allow_multiple_connections_per_ip, true);
    pack.set_str(lt::settings_pack::user_agent, "QvodTerminal/1.0");
    // uTP's congestion control holds a loopback or LAN peer far below what TCP moves; the
    // larger send buffers and request queues keep a fast peer busy.
    pack.set_bool(lt::settings_pack::enable_outgoing_utp, false);
    pack.set_bool(lt::settings_pack::enable_incoming_utp, false);
    pack.set_int(lt::settings_pack::send_buffer_watermark, 4 * 1024 * 1024);
    pack.set_int(lt::settings_pack::send_buffer_low_watermark, 1024 * 1024);
    pack.set_int(lt::settings_pack::max_queued_disk_bytes, 16 * 1024 * 1024);
    pack.set_int(lt::settings_pack::max_out_request_queue, 1500);
    pack.set_int(lt::settings_pack::max_allowed_in_request_queue, 2000);
    // A web seed dropped after a piece failed its check is asked again after a few seconds, not
    // the default half minute, so a stream waiting for that piece does not stall meanwhile.
    pack.set_int(lt::settings_pack::urlseed_wait_retry, 3);
    // A piece passes its check from the blocks still waiting to be written, and reads take the
    // file's bytes once it passed: one disk thread writes every block of a piece before it
    // hashes it, as it takes its jobs in order. With several, a read could see the file as it
    // was before. Throughput from two loopback peers stayed the same (bench_engine).
    pack.set_int(lt::settings_pack::aio_threads, 1);
    lt::session_params params(std::move(pack));
    params.extensions.push_back(NoDelayPlugin());
    params.extensions.push_back(CancelTimeoutPlugin());
    return params;
}

}  // namespace

SwarmSession::SwarmSession(SessionOptions options)
    : m_options(std::move(options)), m_session(ParamsOf(m_options)) {
    m_alerts = std::thread([this] { HandleAlerts(); });
}

SwarmSession::~SwarmSession() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_fetches) t.join();
    m_alerts.join();
}

SwarmSession::Item* SwarmSession::Find(const std::string& infoHash) {
    const auto it = m_items.find(infoHash);
    return it == m_items.end() ? nullptr : it->second.get();
}

void SwarmSession::Add(const SwarmAddress& address) {
    std::lock_guard lock(m_mutex);
    if (Item* known = Find(address.infoHash)) {
        // Asked again after a storage error: try again, the disk may have room now.
        if (!known->error.empty() && known->refused.empty() && known->handle.is_valid()) {
            known->error.clear();
            known->handle.clear_error();
            known->handle.resume();
        }
        return;
    }
    const std::optional<lt::sha1_hash> hash = HashOf(address.infoHash);
    if (!hash) return;
    auto item = std::make_unique<Item>();
    item->address = address;

    lt::add_torrent_params params;
    lt::error_code ec;
    if (const auto resume = ReadWhole(m_options.resumeFolder + address.infoHash + ".resume")) {
        params = lt::read_resume_data(*resume, ec);
        if (ec || params.info_hashes.v1 != *hash) params = lt::add_torrent_params();
    }
    if (params.info_hashes.v1 != *hash) {
        params.info_hashes.v1 = *hash;
        params.name = address.fileName;
    }
    for (const std::string& seed : address.webSeeds) params.url_seeds.push_back(seed);
    for (const std::string& tracker : m_options.trackers) params.trackers.push_back(tracker);
    // The download folder is the one configured now, wherever the files were before.
    params.save_path = m_options.downloadFolder;
    // Resume data of an earlier version may hold it stopped when ready.
    params.flags &= ~(lt::torrent_flags::auto_managed | lt::torrent_flags::paused |
                      lt::torrent_flags::stop_when_ready);
    Item& added = *item;
    m_items[address.infoHash] = std::move(item);
    m_changed.notify_all();
    if (!params.ti && fetchMetadata && !address.webSeeds.empty()) {
        // Nothing is written before the metadata is checked (a peer's names may be hostile):
        // an item with web seeds is added once the metadata kept beside them is here and
        // found safe, wanting only its file from the first moment, so that it finds its peers
        // and downloads at once. Until then it is "waiting".
        m_fetches.emplace_back([this, address, params = std::move(params)]() mutable {
            AddWithFetchedMetadata(address, std::move(params));
        });
        return;
    }
    // An item of peers alone must talk to them for its metadata; the session keeps every name
    // it writes inside the download folder, and OnMetadata refuses it still.
    AddToSession(added, std::move(params));
}

void SwarmSession::AddWithFetchedMetadata(const SwarmAddress& address,
                                          lt::add_torrent_params params) {
    const std::optional<std::string> data = fetchMetadata(address);
    lt::error_code error;
    std::shared_ptr<lt::torrent_info> info;
    if (data) info = std::make_shared<lt::torrent_info>(*data, error, lt::from_span);
    std::lock_guard lock(m_mutex);
    Item* item = Find(address.infoHash);
    if (!item || m_stopping) return;
    // Without usable metadata beside the seeds, the peers may have it.
    if (info && !error && HexOf(info->info_hashes().v1) == address.infoHash) {
        if (!HasOnlySafeNames(info->info_section())) return Refuse(*item, "unsafe file name");
        const std::optional<lt::file_index_t> chosen = Choose(*item, info->files());
        if (!chosen) return;
        const lt::file_storage& files = info->files();
        params.file_priorities = OnlyFile(*chosen, files.num_files());
        if (files.file_path(*chosen) != address.fileName) {
            params.renamed_files[*chosen] = address.fileName;
        }
        params.flags |= lt::torrent_flags::sequential_download;
        params.ti = std::move(info);
    }
    AddToSession(*item, std::move(params));
}

void SwarmSession::AddToSession(Item& item, lt::add_torrent_params params) {
    lt::error_code ec;
    item.handle = m_session.add_torrent(std::move(params), ec);
    if (ec) {
        item.refused = ec.message();
        m_changed.notify_all();
        return;
    }
    if (item.handle.torrent_file()) OnMetadata(item);
}

void SwarmSession::Refuse(Item& item, const std::string& why) {
    if (!item.refused.empty()) return;
    item.refused = why;
    if (item.handle.is_valid()) m_session.remove_torrent(item.handle);
    m_changed.notify_all();
}

std::optional<lt::file_index_t> SwarmSession::Choose(Item& item, const lt::file_storage& files) {
    std::optional<lt::file_index_t> chosen;
    if (files.num_files() == 1) {
        chosen = lt::file_index_t{0};
    } else {
        for (const lt::file_index_t f : files.file_range()) {
            if (files.file_name(f) == item.address.fileName) chosen = f;
        }
    }
    if (!chosen) {
        Refuse(item, "no such file");
    } else if (static_cast<uint64_t>(files.file_size(*chosen)) != item.address.size) {
        Refuse(item, "size differs");
        chosen.reset();
    } else {
        for (const auto& [hash, other] : m_items) {
            if (other.get() != &item && other->ready &&
                other->address.fileName == item.address.fileName) {
                Refuse(item, "file name in use");
                chosen.reset();
                break;
            }
        }
    }
    return chosen;
}

void SwarmSession::OnMetadata(Item& item) {
    if (item.ready || !item.refused.empty()) return;
    const std::shared_ptr<const lt::torrent_info> info = item.handle.torrent_file();
    if (!info) return;
    if (!HasOnlySafeNames(info->info_section())) return Refuse(item, "unsafe file name");
    const lt::file_storage& files = info->files();
    const std::optional<lt::file_index_t> chosen = Choose(item, files);
    if (!chosen) return;
    item.pieces = FilePieces(files.total_size(), files.piece_length(),
                             files.file_offset(*chosen), files.file_size(*chosen));
    MarkPiecesHere(item);
    // Only the named file, kept under its own name in the download folder: renamed before it
    // is wanted, so that nothing is written under the other name.
    if (files.file_path(*chosen) != item.address.fileName) {
        item.handle.rename_file(*chosen, item.address.fileName);
    }
    item.handle.prioritize_files(OnlyFile(*chosen, files.num_files()));
    item.handle.set_flags(lt::torrent_flags::sequential_download);
    item.ready = true;
    // Kept at once, so a restart needs no peer for the metadata.
    item.handle.save_resume_data(lt::torrent_handle::save_info_dict);
    ++m_pendingSaves;
    m_changed.notify_all();
}

void SwarmSession::MarkPiecesHere(Item& item) {
    const lt::torrent_status st = item.handle.status(lt::torrent_handle::query_pieces);
    for (const lt::piece_index_t p : st.pieces.range()) {
        if (st.pieces[p]) item.pieces.Set(static_cast<int>(p));
    }
}

std::optional<ItemStatus> SwarmSession::Status(const std::string& infoHash,
                                               const std::string& unlike,
                                               std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    std::unique_lock lock(m_mutex);
    for (;;) {
        Item* item = Find(infoHash);
        if (!item) {
            // It may be on its way (a stream that names it, an add): a watcher learns of it
            // as soon as it is here.
            if (m_readsClosed || std::chrono::steady_clock::now() >= until) return std::nullopt;
            m_changed.wait_until(lock, until);
            continue;
        }
        ItemStatus status = StatusOf(*item);
        if (status.state != unlike || m_readsClosed || std::chrono::steady_clock::now() >= until) {
            // The rate is the session's to tell: asked once, and not while holding the lock
            // that reads and events need.
            const lt::torrent_handle handle = item->handle;
            lock.unlock();
            if (status.state != "refused" && handle.is_valid()) {
                try {
                    status.rateKBs = handle.status().download_payload_rate / 1024;
                } catch (const lt::system_error&) {
                    // Removed meanwhile: nothing comes in.
                }
            }
            return status;
        }
        m_changed.wait_until(lock, until);
    }
}

ItemStatus SwarmSession::StatusOf(Item& item) {
    ItemStatus status;
    if (!item.refused.empty()) {
        status.state = "refused";
        return status;
    }
    // Not in the session yet, or its metadata not checked yet.
    if (!item.ready) {
        status.state = "waiting";
        return status;
    }
    status.thousandths = static_cast<int>(item.pieces.HeldBytes() * 1000 /
                                          static_cast<int64_t>(item.address.size));
    if (!item.error.empty()) {
        status.state = item.error;
    } else {
        status.state = item.pieces.Complete() ? "complete" : "downloading";
    }
    return status;
}

std::optional<uint64_t> SwarmSession::Size(const std::string& infoHash) {
    std::lock_guard lock(m_mutex);
    const Item* item = Find(infoHash);
    if (!item) return std::nullopt;
    return item->address.size;
}

void SwarmSession::Prioritise(Item& item, int firstPiece) {
    // A read outside the window is a seek: what was urgent before no longer is.
    const bool seek = item.urgentFrom < 0 || firstPiece < item.urgentFrom ||
                      firstPiece > item.urgentFrom + kUrgentPieces;
    if (seek) item.handle.clear_piece_deadlines();
    item.urgentFrom = firstPiece;
    for (int i = 0; i < kUrgentPieces && firstPiece + i < item.pieces.Count(); ++i) {
        if (!item.pieces.Has(firstPiece + i)) {
            item.handle.set_piece_deadline(lt::piece_index_t{firstPiece + i},
                                           kFirstDeadlineMs + i * kDeadlineStepMs);
        }
    }
}

std::optional<std::string> SwarmSession::Read(const std::string& infoHash, uint64_t offset,
                                              size_t length,
                                              const std::function<bool()>& keepWaiting) {
    std::unique_lock lock(m_mutex);
    std::string path;
    for (bool prioritised = false;;) {
        Item* item = Find(infoHash);
        if (!item || !item->refused.empty() || !item->error.empty() || m_readsClosed) {
            return std::nullopt;
        }
        if (offset >= item->address.size) return std::string();
        length = std::min<uint64_t>({length, kMaxRead, item->address.size - offset});
        if (item->ready) {
            if (!prioritised) {
                Prioritise(*item, item->pieces.PieceOf(offset));
                prioritised = true;
            }
            if (item->pieces.Available(offset, length) == length) {
                path = m_options.downloadFolder + item->address.fileName;
                break;
            }
        }
        m_changed.wait_for(lock, 200ms);
        if (keepWaiting && !keepWaiting()) return std::nullopt;
    }
    lock.unlock();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes(length, '\0');
    size_t done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

void SwarmSession::WriteResume(const std::string& infoHash, const std::vector<char>& data) {
    const std::string file = m_options.resumeFolder + infoHash + ".resume";
    const std::string temporary = file + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out.flush()) return;
    }
    std::rename(temporary.c_str(), file.c_str());
}

void SwarmSession::HandleAlerts() {
    std::vector<lt::alert*> alerts;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping && m_pendingSaves == 0) return;
        }
        m_session.wait_for_alert(std::chrono::milliseconds(200));
        m_session.pop_alerts(&alerts);
        std::lock_guard lock(m_mutex);
        for (lt::alert* a : alerts) {
            if (auto* p = lt::alert_cast<lt::piece_finished_alert>(a)) {
                Item* item = Find(HexOf(p->handle.info_hashes().v1));
                if (item && item->ready) item->pieces.Set(static_cast<int>(p->piece_index));
            } else if (auto* c = lt::alert_cast<lt::torrent_checked_alert>(a)) {
                // Pieces found at the check (kept from before) are here too.
                Item* item = Find(HexOf(c->handle.info_hashes().v1));
                if (item && item->ready) MarkPiecesHere(*item);
            } else if (auto* m = lt::alert_cast<lt::metadata_received_alert>(a)) {
                if (Item* item = Find(HexOf(m->handle.info_hashes().v1))) OnMetadata(*item);
            } else if (auto* s = lt::alert_cast<lt::save_resume_data_alert>(a)) {
                WriteResume(HexOf(s->params.info_hashes.v1), lt::write_resume_data_buf(s->params));
                --m_pendingSaves;
            } else if (lt::alert_cast<lt::save_resume_data_failed_alert>(a)) {
                --m_pendingSaves;
            } else if (auto* e = lt::alert_cast<lt::file_error_alert>(a)) {
                if (Item* item = Find(HexOf(e->handle.info_hashes().v1))) {
                    // The session stops the item; what is on disk stays.
                    // A full disk shows as its own error and then as failed writes of what
                    // was mapped; the first tells the reason.
                    if (e->error == boost::system::errc::no_space_on_device) {
                        item->error = "disk full";
                    } else if (item->error.empty()) {
                        item->error = "file error";
                    }
                    item->handle.pause();
                }
            } else if (auto* f = lt::alert_cast<lt::torrent_finished_alert>(a)) {
                if (Item* item = Find(HexOf(f->handle.info_hashes().v1)); item && item->ready) {
                    item->handle.save_resume_data(lt::torrent_handle::save_info_dict);
                    ++m_pendingSaves;
                }
            }
        }
        m_changed.notify_all();
    }
}

void SwarmSession::CloseReads() {
    {
        std::lock_guard lock(m_mutex);
        m_readsClosed = true;
    }
    m_changed.notify_all();
}

void SwarmSession::SaveAll() {
    std::unique_lock lock(m_mutex);
    for (auto& [hash, item] : m_items) {
        if (!item->ready || !item->refused.empty()) continue;
        item->handle.save_resume_data(lt::torrent_handle::save_info_dict |
                                      lt::torrent_handle::flush_disk_cache);
        ++m_pendingSaves;
    }
    m_changed.wait_for(lock, 5s, [this] { return m_pendingSaves <= 0; });
}

}  // namespace tevano::engine
