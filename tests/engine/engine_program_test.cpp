// The download engine as a program: over its loopback endpoint, against the reference site as
// the web seed, and with bad input.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include <libtorrent/hasher.hpp>

#include "engine_rig.h"

namespace {

namespace fs = std::filesystem;

// Gives back the body only for a 200 or 206 answer and the text "<failed>" for anything else, so
// tests can tell a refused or dropped read from a real body, even an empty one. The Range header
// is sent only when `range` is not empty.
std::string Get(const EngineRig& engine, const std::string& path, const std::string& range = "") {
    httplib::Headers headers;
    if (!range.empty()) headers.emplace("Range", range);
    auto res = engine.Client().Get(path, headers);
    return res && (res->status == 200 || res->status == 206) ? res->body : "<failed>";
}

// Only the site's URL is given as a source, so every byte comes from the web seed. Once the item
// is complete and the engine has stopped, the site is shut down as well, so the second run can
// only reach "complete" from what the engine kept on disk.
TEST(EngineProgram, PlaysFromTheWebSeedAloneKeepsTheFileAndResumes) {
    SeededSite s;
    ASSERT_FALSE(s.bytes.empty());
    ASSERT_TRUE(s.Start());
    EngineRig engine(s.dir.File("program"));
    ASSERT_TRUE(engine.Start());

    const std::string hash = s.metadata.infoHash;
    // Add answers with the item's info-hash followed by a newline, and the test expects that to
    // match the metadata's hash.
    EXPECT_EQ(engine.Add(s.Address({s.site.Url("/media/clip.webm")})), hash + "\n");
    // A range in the middle first, as a seek asks for it.
    EXPECT_TRUE(Get(engine, engine.StreamPath(hash), "bytes=100000-199999") ==
                s.bytes.substr(100000, 100000));
    // With no Range header, the whole file must come back byte for byte.
    EXPECT_TRUE(Get(engine, engine.StreamPath(hash)) == s.bytes);
    ASSERT_TRUE(engine.WaitForState(hash, "complete"));
    // The test expects the status line to begin with the field "1000" once the item is complete.
    EXPECT_EQ(engine.Status(hash).substr(0, 5), "1000 ");
    EXPECT_TRUE(ReadFile(engine.downloads() + "clip.webm") == s.bytes) << "under its own name";
    // The downloads folder must hold at least one entry.
    EXPECT_EQ(fs::directory_iterator(engine.downloads()) != fs::directory_iterator(), true);

    // Resumed from its own records after a restart, with the site gone.
    EXPECT_EQ(engine.Stop(), 0);
    // The engine must exit with status 0 and remove its endpoint file, so a later start cannot
    // find a stale endpoint.
    EXPECT_FALSE(fs::exists(tevano::EndpointFileOf(engine.folder()))) << "no stale endpoint";
    s.site.Stop();
    ASSERT_TRUE(engine.Start());
    EXPECT_EQ(engine.Add(s.Address({s.site.Url("/media/clip.webm")})), hash + "\n");
    EXPECT_TRUE(engine.WaitForState(hash, "complete", 20));
    // After the restart the engine has no source, so even a small range has to be served from the
    // file it kept.
    EXPECT_EQ(Get(engine, engine.StreamPath(hash), "bytes=0-99"), s.bytes.substr(0, 100));
}

// The metadata names the file "clip.webm", but the address calls it "other.webm". The file has to
// land under the address's name, and no "clip.webm" may appear.
TEST(EngineProgram, KeepsTheFileUnderTheAddressesNameWhateverTheMetadataCallsIt) {
    SeededSite s;
    // The clip's metadata (its file named "clip.webm") beside a copy the site calls otherwise.
    s.dir.Write("site/media/other.webm", s.bytes);
    s.dir.Write("site/media/other.webm.torrent", s.metadata.bytes);
    ASSERT_TRUE(s.Start());
    EngineRig engine(s.dir.File("program"));
    ASSERT_TRUE(engine.Start());
    const std::string hash = s.metadata.infoHash;
    ASSERT_EQ(engine.Add(tevano::FormatSwarmAddress(
                  {s.bytes.size(), hash, "other.webm", {s.site.Url("/media/other.webm")}})),
              hash + "\n");
    EXPECT_TRUE(Get(engine, engine.StreamPath(hash)) == s.bytes);
    ASSERT_TRUE(engine.WaitForState(hash, "complete")) << engine.Status(hash);
    EXPECT_TRUE(ReadFile(engine.downloads() + "other.webm") == s.bytes);
    EXPECT_FALSE(fs::exists(engine.downloads() + "clip.webm"));
}

// The watcher's status request, made with wait=2000, goes out before the item exists. The 200 ms
// sleep gives it time to reach the engine and wait there, and it has to end with 200 once the
// correct stream adds the item.
TEST(EngineProgram, AStreamThatNamesItsItemAddsItAndAWatcherLearnsOfIt) {
    SeededSite s;
    ASSERT_TRUE(s.Start());
    EngineRig engine(s.dir.File("program"));
    ASSERT_TRUE(engine.Start());
    const std::string hash = s.metadata.infoHash;
    const std::string address =
        httplib::detail::encode_query_param(s.Address({s.site.Url("/media/clip.webm")}));
    // A watcher asks before the item is there; its answer waits for the item.
    std::string watched;
    std::thread watcher([&] {
        auto res = engine.Client().Get(engine.Query("/status?hash=" + hash + "&wait=2000"));
        watched = res ? std::to_string(res->status) : "no answer";
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A stream that names another item is not taken for this one, nor adds it.
    const std::string other(40, 'a');
    EXPECT_EQ(Get(engine, engine.Query("/stream?hash=" + other + "&address=" + address)),
              "<failed>");
    EXPECT_EQ(engine.Status(other), "");
    EXPECT_TRUE(Get(engine, engine.Query("/stream?hash=" + hash + "&address=" + address)) ==
                s.bytes);
    watcher.join();
    EXPECT_EQ(watched, "200");
}

// The endpoint file has to be readable by its owner alone (mode 0600). Requests with no token, an
// empty token or the token "0" must each get 403.
TEST(EngineProgram, OrdersNeedTheTokenThatOnlyTheUserCanRead) {
    TempFolder dir;
    EngineRig engine(dir.path());
    ASSERT_TRUE(engine.Start());
    struct stat info {};
    ASSERT_EQ(::stat(tevano::EndpointFileOf(engine.folder()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const char* path : {"/status?hash=x", "/add?address=x&token=", "/stream?hash=x&token=0"}) {
        auto res = engine.Client().Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 403) << path;
    }
    // This request is built with engine.Query, and it gets 400 rather than 403. That means the
    // token was accepted and the address itself was rejected.
    auto res = engine.Client().Get(engine.Query("/add?address=qvod%3A%2F%2F1%7Cxyz%7Ca.webm"));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    // Starting a second engine in the same folder must return exit status 0 straight away, instead
    // of taking over the running one.
    ASSERT_EQ(::system(("'" + engine.folder() + "QvodTerminal.exe'").c_str()), 0)
        << "a second engine in the same folder leaves at once";
}

// No source is given for this hash, so it stays "waiting". The reader thread's client is made with
// the argument 60 and stays blocked on the stream. Meanwhile the status request must still answer,
// and Stop(10) must still return 0, and only then can the reader thread be joined.
TEST(EngineProgram, AHashNoOneHasWaitsWithoutHangingTheQuit) {
    TempFolder dir;
    EngineRig engine(dir.path());
    ASSERT_TRUE(engine.Start());
    const std::string hash(40, '7');
    ASSERT_EQ(engine.Add(tevano::FormatSwarmAddress({1000, hash, "nobody.webm", {}})), hash + "\n");
    EXPECT_EQ(engine.State(hash), "waiting");
    std::thread reader([&] { engine.Client(60).Get(engine.StreamPath(hash)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(engine.State(hash), "waiting") << "a waiting read blocks nothing else";
    EXPECT_EQ(engine.Stop(10), 0);
    reader.join();
}

// Metadata whose name leaves the download folder, with the info-hash it really has.
Metadata HostileMetadata(const std::string& content, const std::string& name) {
    // The SHA-1 of each 16384-byte piece is added in turn. The last piece is cut to whatever is
    // left: 40000 bytes give pieces of 16384, 16384 and 7232, so 3 hashes, 60 bytes.
    std::string pieces;
    for (size_t at = 0; at < content.size(); at += 16384) {
        const lt::sha1_hash h =
            lt::hasher(content.data() + at,
                       static_cast<int>(std::min<size_t>(16384, content.size() - at)))
                .final();
        pieces.append(h.data(), h.size());
    }
    // The keys come in sorted order (length, name, piece length, pieces), as bencoding requires.
    // The info-hash is the SHA-1 of exactly these bytes, so every check passes and only the name
    // is hostile.
    const std::string info = "d6:lengthi" + std::to_string(content.size()) + "e4:name" +
                             std::to_string(name.size()) + ":" + name +
                             "12:piece lengthi16384e6:pieces" + std::to_string(pieces.size()) +
                             ":" + pieces + "e";
    std::ostringstream hex;
    // libtorrent writes a sha1_hash to a stream as hex, and that is the form Add answers with.
    hex << lt::hasher(info.data(), static_cast<int>(info.size())).final();
    return {"d4:info" + info + "e", hex.str()};
}

// The three names are a parent-relative path, an absolute path and one with a control character.
// The site's evil.webm is a copy of the clip, so its data matches the pieces, and the only reason
// left to refuse the item is its name.
TEST(EngineProgram, RefusesMetadataThatNamesAFileOutsideTheFolder) {
    SeededSite s;
    ASSERT_TRUE(s.Start());
    EngineRig engine(s.dir.File("program"));
    ASSERT_TRUE(engine.Start());
    for (const std::string& name :
         {std::string("../x"), std::string("/tmp/x"), std::string("a\x01")}) {
        const Metadata evil = HostileMetadata(s.bytes, name);
        // The same two site files are rewritten on each pass, and each pass has a different
        // info-hash because the name differs.
        s.dir.Write("site/media/evil.webm.torrent", evil.bytes);
        fs::copy_file(s.clip, s.dir.File("site/media/evil.webm"),
                      fs::copy_options::overwrite_existing);
        ASSERT_EQ(
            engine.Add(tevano::FormatSwarmAddress(
                {s.bytes.size(), evil.infoHash, "evil.webm", {s.site.Url("/media/evil.webm")}})),
            evil.infoHash + "\n");
        EXPECT_TRUE(engine.WaitForState(evil.infoHash, "refused", 20)) << name;
        EXPECT_EQ(Get(engine, engine.StreamPath(evil.infoHash), "bytes=0-9"), "<failed>");
    }
    // Neither the "../x" target beside the downloads folder nor the address's own name may have
    // been written.
    EXPECT_FALSE(fs::exists(s.dir.File("program/x")));
    EXPECT_FALSE(fs::exists(engine.downloads() + "evil.webm"));
}

TEST(EngineProgram, FetchesACorruptPieceAgain) {
    SeededSite s;
    std::string corrupt = s.bytes;
    // Two pieces of that copy differ from the original.
    for (size_t at : {size_t{5000}, corrupt.size() / 2})
        corrupt[at] = static_cast<char>(~corrupt[at]);
    s.dir.Write("site/media/corrupt.webm", corrupt);
    ASSERT_TRUE(s.Start());
    EngineRig engine(s.dir.File("program"));
    ASSERT_TRUE(engine.Start());
    const std::string hash = s.metadata.infoHash;
    ASSERT_EQ(
        engine.Add(s.Address({s.site.Url("/media/corrupt.webm"), s.site.Url("/media/clip.webm")})),
        hash + "\n");
    EXPECT_TRUE(Get(engine, engine.StreamPath(hash)) == s.bytes);
    EXPECT_TRUE(engine.WaitForState(hash, "complete")) << engine.Status(hash);
    EXPECT_TRUE(ReadFile(engine.downloads() + "clip.webm") == s.bytes);
}

TEST(EngineProgram, AFullDiskStopsWithAStatusAndKeepsTheFiles) {
    SeededSite s;
    ASSERT_TRUE(s.Start());
    EngineRig engine(s.dir.File("program"));
    fs::create_directories(engine.downloads());
    // A download folder smaller than the clip.
    const std::string options = "size=" + std::to_string(s.bytes.size() / 2);
    // Mounting needs the right privileges, so the test is skipped where the mount fails.
    if (::mount("tevano-test", engine.downloads().c_str(), "tmpfs", 0, options.c_str()) != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{engine.downloads()};
    // This file is written after the mount, so it sits inside the small tmpfs and uses up part of
    // its space.
    s.dir.Write("program/downloads/kept.txt", "mine");
    ASSERT_TRUE(engine.Start());
    const std::string hash = s.metadata.infoHash;
    ASSERT_EQ(engine.Add(s.Address({s.site.Url("/media/clip.webm")})), hash + "\n");
    EXPECT_TRUE(engine.WaitForState(hash, "disk full")) << engine.Status(hash);
    // When the disk is full, a read must fail at once instead of waiting for bytes that cannot
    // arrive.
    EXPECT_EQ(Get(engine, engine.StreamPath(hash), "bytes=0-9"), "<failed>")
        << "nothing waits on it";
    EXPECT_EQ(s.dir.Read("program/downloads/kept.txt"), "mine");
    EXPECT_TRUE(fs::exists(engine.downloads() + "clip.webm")) << "what arrived is kept";
    EXPECT_EQ(engine.Stop(), 0);
}

// A piece passes its check before all its blocks are written to the file; a read that took the
// file's bytes at that moment gave what was there before (zeros, or a corrupt copy's bytes).
// Items of many small pieces of random bytes, streamed side by side as each piece arrives,
// showed it in about one run of four.
TEST(EngineProgram, StreamsGiveTheFilesBytesAsSoonAsTheyArrive) {
    SeededSite s;
    struct Item {
        std::string name, data, address, hash;
    };
    std::vector<Item> items(3);
    // A fixed seed gives the same data on every run.
    std::mt19937_64 random(7);
    for (size_t n = 0; n < items.size(); ++n) {
        Item& item = items[n];
        item.name = "random" + std::to_string(n) + ".bin";
        // 16 << 20 is 16777216 bytes. That divides by 8, so the word loop fills the buffer
        // exactly, and by 16384, which gives 1024 compared chunks per item.
        item.data.resize(16 << 20);
        for (size_t i = 0; i < item.data.size(); i += sizeof(uint64_t)) {
            const uint64_t word = random();
            std::memcpy(&item.data[i], &word, sizeof word);
        }
        s.dir.Write("site/media/" + item.name, item.data);
        const Metadata m = MakeMetadata(s.dir.File("site/media/" + item.name));
        s.dir.Write("site/media/" + item.name + ".torrent", m.bytes);
        item.hash = m.infoHash;
    }
    ASSERT_TRUE(s.Start());
    for (Item& item : items) {
        item.address = tevano::FormatSwarmAddress(
            {item.data.size(), item.hash, item.name, {s.site.Url("/media/" + item.name)}});
    }
    EngineRig engine(s.dir.File("program"));
    ASSERT_TRUE(engine.Start());
    std::vector<std::string> streamed(items.size());
    std::vector<std::thread> readers;
    for (size_t n = 0; n < items.size(); ++n) {
        // Each thread adds its own item and then streams it, so the three downloads and reads
        // overlap.
        readers.emplace_back([&, n] {
            engine.Add(items[n].address);
            streamed[n] = Get(engine, engine.StreamPath(items[n].hash));
        });
    }
    for (std::thread& reader : readers) reader.join();
    for (size_t n = 0; n < items.size(); ++n) {
        // Checking the size first with ASSERT keeps the chunk comparisons below inside the string.
        ASSERT_EQ(streamed[n].size(), items[n].data.size()) << items[n].name;
        std::vector<size_t> wrongPieces;
        for (size_t at = 0; at < items[n].data.size(); at += 16384) {
            if (streamed[n].compare(at, 16384, items[n].data, at, 16384) != 0) {
                wrongPieces.push_back(at / 16384);
            }
        }
        // gtest builds the message only when the expectation fails, that is, when wrongPieces has
        // an entry, so front() always has an element to read.
        EXPECT_TRUE(wrongPieces.empty()) << items[n].name << ": " << wrongPieces.size()
                                         << " pieces differ, the first " << wrongPieces.front();
    }
}

}  // namespace
