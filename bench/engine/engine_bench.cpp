// The download engine side by side with plain http from the same site, in one run:
//   start       click to first frame: a peer-to-peer item with a loopback peer / the same file
//               over http (medians of alternate rounds; target within 1.5x)
//   throughput  the engine's download from two loopback peers / one http download of the same
//               file saved to a file (medians of alternate rounds; target at least 0.5x); the
//               http download kept in memory only is given beside it
//   memory      the engine's memory (PSS) at its highest while it streams a large item
// Usage: bench_engine [THROUGHPUT-MB] [MEMORY-MB]   (defaults 64 and 1024)
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>

#include "../process_memory.h"
#include "../wait_for.h"
#include "app/playback/qvod_player.h"
#include "engine_rig.h"

using namespace tevano::app;

namespace {

// The process's anonymous memory (heap and stacks), in KiB: PSS also counts the pages of the
// file the engine maps to write it, which the system reclaims at will.
long AnonymousKb(qint64 pid) {
    QFile f(QString("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("Anonymous:")) return line.mid(10).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Rounds of each pair, taken alternately; their medians are compared.
constexpr int kRounds = 5;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// ms from Play to the first frame, or -1.
double StartMs(const std::string& url, const std::string& engineFolder) {
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.setEngineFolder([engineFolder] { return engineFolder; });
    player.SetUrl(url);
    QElapsedTimer clock;
    clock.start();
    player.Play();
    if (!WaitFor([&] { return player.PlayState() == tevano::QvodControl::kPlaying; }, 60000)) return -1;
    return clock.nsecsElapsed() / 1e6;
}

void WriteRandom(const std::string& path, size_t megabytes) {
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 random(42);
    std::vector<uint64_t> block(1 << 17);
    for (size_t i = 0; i < megabytes; ++i) {
        for (auto& w : block) w = random();
        out.write(reinterpret_cast<const char*>(block.data()), 1 << 20);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const size_t throughputMb = argc > 1 ? std::stoul(argv[1]) : 64;
    const size_t memoryMb = argc > 2 ? std::stoul(argv[2]) : 1024;
    Tracker tracker;
    SeededSite s;
    // The same clip once more, for the plain http start (the seed's path is cut off below).
    s.dir.Write("site/media/plain.webm", s.bytes);
    WriteRandom(s.dir.File("site/media/big.bin"), throughputMb);
    // Pieces of the size the site chooses for such a file.
    const Metadata big = MakeMetadata(s.dir.File("site/media/big.bin"), {}, 0);
    s.dir.Write("site/media/big.bin.torrent", big.bytes);
    if (!s.Start()) return 1;
    tracker.Allow(s.metadata.infoHash);
    tracker.Allow(big.infoHash);
    const std::string trackers = "trackers=" + tracker.Announce() + "\r\n";
    TempFolder programs;

    // Two seeding engines, each with both items complete from the site.
    EngineRig a(programs.File("a"), trackers), b(programs.File("b"), trackers);
    if (!a.Start() || !b.Start()) return 1;
    const std::string clip = s.Address({s.site.Url("/media/clip.webm")});
    const std::string bigAddress = tevano::FormatSwarmAddress(
        {throughputMb << 20, big.infoHash, "big.bin", {s.site.Url("/media/big.bin")}});
    for (EngineRig* e : {&a, &b}) {
        e->Add(clip);
        e->Add(bigAddress);
    }
    for (EngineRig* e : {&a, &b}) {
        if (!e->WaitForState(s.metadata.infoHash, "complete", 120) ||
            !e->WaitForState(big.infoHash, "complete", 300)) {
            std::printf("seeding engines did not complete\n");
            return 1;
        }
    }
    // From here the site's copies answer 404: whatever the new engines get is from the peers.
    s.site.Fault("path=/media/clip.webm&kind=status&code=404");
    s.site.Fault("path=/media/big.bin&kind=status&code=404");

    std::vector<double> swarm, http;
    for (int round = 0; round < kRounds; ++round) {
        EngineRig fresh(programs.File("start" + std::to_string(round)), trackers);
        if (!fresh.Start()) return 1;
        swarm.push_back(StartMs(clip, fresh.folder()));
        http.push_back(StartMs(s.site.Url("/media/plain.webm"), ""));
    }
    std::printf("start: p2p %.0f ms, http %.0f ms, ratio %.2f (target <= 1.5)\n", Median(swarm),
                Median(http), Median(swarm) / Median(http));

    // Throughput in alternate rounds: a fresh engine from the two peers, then one http download
    // of the same file, saved to a file as the engine saves it; beside it, the same download
    // kept in memory only, which writes nothing.
    std::vector<double> swarmRates, savedRates, memoryRates;
    for (int round = 0; round < kRounds; ++round) {
        s.site.Fault("path=/media/big.bin&kind=status&code=404");
        EngineRig c(programs.File("c" + std::to_string(round)), trackers);
        if (!c.Start()) return 1;
        QElapsedTimer clock;
        clock.start();
        c.Add(bigAddress);
        if (!c.WaitForState(big.infoHash, "complete", 600)) return 1;
        swarmRates.push_back(throughputMb / (clock.nsecsElapsed() / 1e9));
        s.site.Clear();
        for (const bool save : {true, false}) {
            httplib::Client web("127.0.0.1", s.site.port());
            std::ofstream out;
            if (save) out.open(programs.File("http" + std::to_string(round) + ".bin"), std::ios::binary);
            size_t received = 0;
            clock.restart();
            web.Get("/media/big.bin", [&](const char* data, size_t n) {
                received += n;
                if (save) out.write(data, static_cast<std::streamsize>(n));
                return true;
            });
            out.close();
            (save ? savedRates : memoryRates)
                .push_back(received / 1048576.0 / (clock.nsecsElapsed() / 1e9));
        }
    }
    const double swarmRate = Median(swarmRates), savedRate = Median(savedRates),
                 memoryRate = Median(memoryRates);
    std::printf("throughput: two peers %.1f MB/s, http saved to a file %.1f MB/s, ratio %.2f "
                "(target >= 0.5); http kept in memory %.1f MB/s, ratio %.2f\n",
                swarmRate, savedRate, swarmRate / savedRate, memoryRate, swarmRate / memoryRate);

    // Memory while one engine streams a large item from the site.
    WriteRandom(s.dir.File("site/media/huge.bin"), memoryMb);
    const Metadata huge = MakeMetadata(s.dir.File("site/media/huge.bin"), {}, 0);
    s.dir.Write("site/media/huge.bin.torrent", huge.bytes);
    EngineRig d(programs.File("d"));
    if (!d.Start()) return 1;
    d.Add(tevano::FormatSwarmAddress(
        {memoryMb << 20, huge.infoHash, "huge.bin", {s.site.Url("/media/huge.bin")}}));
    long peak = 0, anonymous = 0;
    size_t streamed = 0;
    d.Client(120).Get(d.StreamPath(huge.infoHash), [&](const char*, size_t n) {
        streamed += n;
        peak = std::max(peak, PssKb(d.pid()));
        anonymous = std::max(anonymous, AnonymousKb(d.pid()));
        return true;
    });
    std::printf("memory: engine PSS at most %ld KiB, anonymous at most %ld KiB, while streaming %zu "
                "of %zu MB\n",
                peak, anonymous, streamed >> 20, memoryMb);
    return 0;
}
