/*
 * Gives every video directly inside the media folder a ".torrent" beside it and records each
 * file's size and v1 info hash by file name. Make walks the folder once. A torrent that is at
 * least as new as its video and matches it is read as it stands; otherwise Create writes a fresh
 * one and Read reads it back. A failure on one file only leaves that file out; an error while
 * iterating the folder ends the walk with what was gathered so far. Find answers lookups from the
 * resulting map.
 */
#include "swarm_metadata.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <libtorrent/create_torrent.hpp>
#include <libtorrent/torrent_info.hpp>

namespace tevano::site {

namespace fs = std::filesystem;

namespace {

bool IsVideo(const fs::path& file) {
    const std::string ext = file.extension().string();
    // The comparison is case-sensitive, so "clip.MP4" does not count as a video.
    for (const char* e : {".webm", ".mp4", ".mkv", ".avi", ".flv", ".ts", ".rmvb"}) {
        if (ext == e) return true;
    }
    return false;
}

std::optional<SwarmMetadata::Entry> Read(const fs::path& torrent, uint64_t size) {
    std::ifstream in(torrent, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lt::error_code ec;
    const lt::torrent_info info(bytes, ec, lt::from_span);
    // A torrent holding more than one file, or a file of another length, is refused. A video
    // swapped for one of a different size is therefore remade even when its torrent looks newer.
    if (ec || info.num_files() != 1 || static_cast<uint64_t>(info.total_size()) != size) {
        return std::nullopt;
    }
    std::ostringstream hex;
    hex << info.info_hashes().v1;
    return SwarmMetadata::Entry{size, hex.str()};
}

// Writes the metadata of one file beside it, replacing an old one in one step.
bool Create(const fs::path& file, const fs::path& torrent, const std::vector<std::string>& trackers) {
    lt::file_storage files;
    lt::add_files(files, file.string());
    if (files.num_files() != 1) return false;
    // Piece size 0 lets libtorrent choose one. v1_only keeps the hash a v1 hash, which is the one
    // Read reports.
    lt::create_torrent t(files, 0, lt::create_torrent::v1_only);
    for (const std::string& tracker : trackers) t.add_tracker(tracker);
    lt::error_code ec;
    // Hashing reads the whole video. The parent folder is the base because add_files recorded the
    // file under its own name.
    lt::set_piece_hashes(t, file.parent_path().string(), ec);
    if (ec) return false;
    const std::vector<char> bytes = t.generate_buf();
    // The bytes go to "<name>.torrent.new" first, and the rename then swaps in the finished file.
    // A failed write leaves that temporary file behind.
    const fs::path temporary = torrent.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code renamed;
    fs::rename(temporary, torrent, renamed);
    return !renamed;
}

}  // namespace

SwarmMetadata SwarmMetadata::Make(const fs::path& mediaDir, const std::vector<std::string>& trackers) {
    SwarmMetadata made;
    std::error_code error;
    // The error_code overloads keep the walk from throwing; the loop stops at the first iteration
    // error.
    for (fs::directory_iterator it(mediaDir, error), end; !error && it != end; it.increment(error)) {
        const fs::path file = it->path();
        if (!it->is_regular_file(error) || !IsVideo(file)) continue;
        const uint64_t size = fs::file_size(file, error);
        // Empty files and files whose size cannot be read are skipped.
        if (error || size == 0) continue;
        const fs::path torrent = file.string() + ".torrent";
        std::error_code older;
        const bool stale = !fs::exists(torrent, older) ||
                           fs::last_write_time(torrent, older) < fs::last_write_time(file, older);
        // Example: a video changed at 10:05 with a torrent written at 10:00 is stale and goes
        // straight to Create. A fresh-looking torrent that fails Read also falls through to
        // Create.
        std::optional<Entry> entry = stale ? std::nullopt : Read(torrent, size);
        if (!entry && Create(file, torrent, trackers)) entry = Read(torrent, size);
        // The key is the bare file name, which is what Find is given.
        if (entry) made.m_entries[file.filename().string()] = *entry;
    }
    return made;
}

std::optional<SwarmMetadata::Entry> SwarmMetadata::Find(const std::string& file) const {
    const auto it = m_entries.find(file);
    if (it == m_entries.end()) return std::nullopt;
    return it->second;
}

}  // namespace tevano::site
