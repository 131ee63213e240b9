// The site as the origin of its series' swarms, a real tracker, and two engines that share.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace {

// The site with --swarm, whose sample series episode s202-e1.webm is the clip.
struct SwarmSite {
    explicit SwarmSite(const std::string& tracker) {
        std::filesystem::create_directories(dir.File("media"));
        const std::string clip = ClipIn(QString::fromStdString(dir.path())).toStdString();
        bytes = ReadFile(clip);
        dir.Write("media/s202-e1.webm", bytes);
        site.extraArguments = {"--swarm", "--tracker", tracker};
    }
    TempFolder dir;
    std::string bytes;
    SiteLauncher site;
};

TEST(SwarmOrigin, SeriesEpisodesComeFromTheirSwarmWithTheSiteAsSeed) {
    Tracker tracker;
    ASSERT_TRUE(tracker.Answers());
    SwarmSite s(tracker.Announce());
    ASSERT_TRUE(s.site.Start(s.dir.path()));

    const std::string reply = s.site.Get("/h.asp?id=202&v=1&v1=0").body;
    const size_t first = reply.find('$'), last = reply.rfind('$');
    ASSERT_NE(first, last) << reply;
    EXPECT_EQ(reply.substr(last), "$qvod");
    const auto item = tevano::ParseSwarmAddress(reply.substr(first + 1, last - first - 1));
    ASSERT_TRUE(item) << reply;
    EXPECT_EQ(item->size, s.bytes.size());
    EXPECT_EQ(item->fileName, "s202-e1.webm");
    EXPECT_EQ(item->webSeeds, std::vector<std::string>{s.site.Url("/media/s202-e1.webm")});
    // The metadata the site made at its start is served, and is the item's.
    const std::string metadata = s.site.Get("/media/s202-e1.webm.torrent").body;
    const lt::torrent_info info(metadata, lt::from_span);
    std::ostringstream hex;
    hex << info.info_hashes().v1;
    EXPECT_EQ(hex.str(), item->infoHash);
    ASSERT_FALSE(info.trackers().empty());
    EXPECT_EQ(info.trackers()[0].url, tracker.Announce());
    tracker.Allow(item->infoHash);
    // A film stays a plain http item.
    EXPECT_EQ(s.site.Get("/h.asp?id=201&v=2&v1=0").body.find("qvod://"), std::string::npos);

    // Two engines: the first fetches from the site; the second, with the site's copy gone,
    // gets everything from the first.
    TempFolder programs;
    const std::string announce = "trackers=" + tracker.Announce() + "\r\n";
    EngineRig a(programs.File("a"), announce), b(programs.File("b"), announce);
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());
    const std::string address = tevano::FormatSwarmAddress(*item);
    ASSERT_EQ(a.Add(address), item->infoHash + "\n");
    ASSERT_TRUE(a.WaitForState(item->infoHash, "complete")) << a.Status(item->infoHash);
    ASSERT_TRUE(s.site.Clear());
    ASSERT_TRUE(s.site.Fault("path=/media/s202-e1.webm&kind=status&code=404"));
    ASSERT_EQ(b.Add(address), item->infoHash + "\n");
    auto res = b.Client(60).Get(b.StreamPath(item->infoHash));
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->body == s.bytes) << "played from the peer";
    ASSERT_TRUE(b.WaitForState(item->infoHash, "complete")) << b.Status(item->infoHash);
    EXPECT_TRUE(ReadFile(b.downloads() + "s202-e1.webm") == s.bytes);
    EXPECT_EQ(s.site.Logged("GET", "/media/s202-e1.webm", 200), 0)
        << "no web-seed byte reached the second engine:\n" << s.site.Log();
}

// Transmission seeding the clip on loopback with no web seed, and a fresh engine that knows of
// the tracker: the metadata and every piece come from the other client.
struct ThirdPartySeed {
    ThirdPartySeed() {
        clip = ClipIn(QString::fromStdString(seed.path())).toStdString();
        bytes = ReadFile(clip);
        metadata = MakeMetadata(clip, {tracker.Announce()});
        tracker.Allow(metadata.infoHash);
        seed.Write("clip.torrent", metadata.bytes);
        std::filesystem::create_directories(seed.File("config"));
    }
    // Seeding once the tracker knows it: the client checks its copy first, which a busy
    // machine can make slow.
    bool Start() {
        transmission = std::make_unique<ChildProgram>(std::vector<std::string>{
            "transmission-cli", "-g", seed.File("config"), "-w", seed.path(), "-p",
            std::to_string(FreePort()), "-M", "-ep", "-v", seed.File("clip.torrent")});
        for (int i = 0; i < 900; ++i) {
            if (tracker.Seeders(metadata.infoHash) > 0) return engine.Start();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    std::string Address() const {
        return tevano::FormatSwarmAddress({bytes.size(), metadata.infoHash, "clip.webm", {}});
    }

    Tracker tracker;
    TempFolder seed;
    std::string clip;
    std::string bytes;
    Metadata metadata;
    std::unique_ptr<ChildProgram> transmission;
    TempFolder program;
    EngineRig engine{program.path(), "trackers=" + tracker.Announce() + "\r\n"};
};

TEST(SwarmOrigin, AThirdPartyPeerAloneFeedsTheEngine) {
    ThirdPartySeed t;
    ASSERT_TRUE(t.tracker.Answers());
    ASSERT_TRUE(t.Start());
    ASSERT_EQ(t.engine.Add(t.Address()), t.metadata.infoHash + "\n");
    auto res = t.engine.Client(60).Get(t.engine.StreamPath(t.metadata.infoHash));
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->body == t.bytes);
    EXPECT_TRUE(t.engine.WaitForState(t.metadata.infoHash, "complete"))
        << t.engine.Status(t.metadata.infoHash);
    EXPECT_TRUE(ReadFile(t.engine.downloads() + "clip.webm") == t.bytes);
}

// A seek cancels what was asked for before; this client drops a cancelled request without the
// refusal it owes, and the stream must not wait on it.
TEST(SwarmOrigin, AThirdPartyPeerFeedsTheEngineAfterASeek) {
    ThirdPartySeed t;
    ASSERT_TRUE(t.tracker.Answers());
    ASSERT_TRUE(t.Start());
    ASSERT_EQ(t.engine.Add(t.Address()), t.metadata.infoHash + "\n");
    const std::string stream = t.engine.StreamPath(t.metadata.infoHash);
    // The first piece, while the pieces after it are asked for.
    auto head = t.engine.Client(60).Get(stream, {{"Range", "bytes=0-16383"}});
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->body == t.bytes.substr(0, 16384));
    // Then the end, from the same client, which still holds those requests.
    const size_t from = t.bytes.size() - 16384;
    auto tail = t.engine.Client(20).Get(
        stream, {{"Range", "bytes=" + std::to_string(from) + "-"}});
    ASSERT_TRUE(tail) << "the stream stalled after the seek";
    EXPECT_TRUE(tail->body == t.bytes.substr(from));
    EXPECT_TRUE(t.engine.WaitForState(t.metadata.infoHash, "complete"))
        << t.engine.Status(t.metadata.infoHash);
}

}  // namespace
