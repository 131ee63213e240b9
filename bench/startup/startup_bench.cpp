// bench_startup [RUNS]: (1) time from process start to the first video frame of a local file
// given on the command line, the program beside mpv on the same file, alternating, medians and
// their ratio; (2) the memory (sum of PSS over the program and its web-engine helpers) at idle
// with the nine panes loaded from the reference site.
//
// Both sides are the real programs, timed until they report the same event of the same engine
// ("first video frame after restart shown": the frame was drawn) on their output; the program
// reports its engine's log when TEVANO_MPV_LOG is set. Both choose sound as the program does:
// the machine's default output, else none (so the picture still waits for the sound to start).
// Their exit is not part of the time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "core/settings/ini_file.h"
#include "process_memory.h"
#include "site_launcher.h"
#include "test_media.h"

namespace {

constexpr char kFirstFrame[] = "first video frame after restart shown";

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds from the start of a process until it writes kFirstFrame, or -1 when it never
// does. The process is killed then, and the machine given a moment to settle.
double TimeToFirstFrame(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TEVANO_MPV_LOG", "1");
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    double ms = -1;
    QByteArray tail;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && p.state() != QProcess::NotRunning) {
        if (!p.waitForReadyRead(50)) continue;
        tail = tail.right(sizeof kFirstFrame) + p.readAll();
        if (tail.contains(kFirstFrame)) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (ms < 0) std::fprintf(stderr, "%s", qPrintable(tail));
    p.kill();
    p.waitForFinished(10000);
    QThread::msleep(500);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir siteData;
    SiteLauncher site;
    if (!site.Start(qEnvironmentVariable("TEVANO_SITE_DATA", siteData.path()).toStdString())) {
        std::fprintf(stderr, "bench_startup: the reference site did not start\n");
        return 1;
    }
    QTemporaryDir work;
    const QString clip = ClipIn(work.path());
    const QString appDir = work.path() + "/app";
    QDir().mkpath(appDir);
    tevano::WriteIni((appDir + "/config.dll").toStdString(), "Site", "base",
                     site.Url("/"));
    // The program keeps its state beside itself. TEVANO_BENCH_PROGRAM may name another build of
    // it, to compare two builds.
    const QString program = appDir + "/tevano";
    QFile::copy(qEnvironmentVariable("TEVANO_BENCH_PROGRAM", TEVANO_BIN), program);

    // First frame, side by side.
    std::vector<double> ours, peer;
    for (int i = 0; i < runs; ++i) {
        const double a = TimeToFirstFrame(program, {clip});
        const double b = TimeToFirstFrame(
            "mpv", {"--no-config", "--msg-level=all=error,cplayer=v", "--frames=1", "--vo=gpu",
                    "--gpu-sw=yes", "--audio-fallback-to-null=yes", clip});
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_startup: run %d failed (tevano %.0f, mpv %.0f)\n", i, a, b);
            return 1;
        }
        ours.push_back(a);
        peer.push_back(b);
    }
    const double mo = Median(ours), mp = Median(peer);
    std::printf(
        "first frame of a local file, median of %d: tevano %.0f ms, mpv %.0f ms, "
        "ratio %.2f\n",
        runs, mo, mp, mo / mp);

    // Memory at idle with the nine panes loaded.
    QProcess tevano;
    tevano.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tevano.start(program, {});
    QDeadlineTimer loaded(120000);
    while (!loaded.hasExpired() && !QString::fromStdString(site.Log()).contains("GET /js/ads/gun.html")) QTest::qWait(500);
    QTest::qWait(15000);
    long total = 0;
    const std::vector<qint64> tree = Tree(tevano.processId());
    for (qint64 pid : tree) total += PssKb(pid);
    std::printf("idle with nine panes: %zu processes, PSS %.0f MB\n", tree.size(), total / 1024.0);
    tevano.terminate();
    tevano.waitForFinished(20000);
    return 0;
}
