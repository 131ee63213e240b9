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

TEST(SwarmOrigin, AThirdPartyPeerAloneFeedsTheEngine) {
    Tracker tracker;
    ASSERT_TRUE(tracker.Answers());
    TempFolder seed;
    const std::string clip = ClipIn(QString::fromStdString(seed.path())).toStdString();
    const std::string bytes = ReadFile(clip);
    const Metadata metadata = MakeMetadata(clip, {tracker.Announce()});
    tracker.Allow(metadata.infoHash);
    seed.Write("clip.torrent", metadata.bytes);
    std::filesystem::create_directories(seed.File("config"));
    ChildProgram transmission({"transmission-cli", "-g", seed.File("config"), "-w", seed.path(),
                               "-p", std::to_string(FreePort()), "-M", "-ep", "-v",
                               seed.File("clip.torrent")});
    // Seeding once the tracker knows it: the client checks its copy first, which a busy
    // machine can make slow.
    bool seeding = false;
    for (int i = 0; i < 900 && !seeding; ++i) {
        seeding = tracker.Seeders(metadata.infoHash) > 0;
        if (!seeding) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(seeding);

    TempFolder program;
    EngineRig engine(program.path(), "trackers=" + tracker.Announce() + "\r\n");
    ASSERT_TRUE(engine.Start());
    // No web seed: the metadata and every piece come from the other client.
    const std::string address =
        tevano::FormatSwarmAddress({bytes.size(), metadata.infoHash, "clip.webm", {}});
    ASSERT_EQ(engine.Add(address), metadata.infoHash + "\n");
    auto res = engine.Client(60).Get(engine.StreamPath(metadata.infoHash));
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->body == bytes);
    EXPECT_TRUE(engine.WaitForState(metadata.infoHash, "complete")) << engine.Status(metadata.infoHash);
    EXPECT_TRUE(ReadFile(engine.downloads() + "clip.webm") == bytes);
}

}  // namespace
