// Start-to-first-frame of the next item when the site sends it slowly, with and without a
// Preload while the current item plays. Both variants run alternately in one run against the
// same site; the figure is the ratio of their medians.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/playback/qvod_player.h"
#include "site_launcher.h"
#include "test_media.h"

using namespace tevano::app;

namespace {

template <class Condition>
bool WaitFor(Condition condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Plays the current item to its end as the system does, then switches; returns ms to the first
// frame of the next item, or -1.
double NextItemStart(SiteLauncher& site, bool preload) {
    QvodPlayer player(nullptr, QvodPlayer::Output::Headless);
    player.SetUrl(site.Url("/media/current.webm"));
    player.Play();
    if (!WaitFor([&] { return player.PlayState() == tevano::QvodControl::kPlaying; }, 20000))
        return -1;
    if (preload) player.Preload(site.Url("/media/next.webm"));
    if (!WaitFor([&] { return player.Position() > 0 && player.Position() > player.Duration() - 2; },
                 30000))
        return -1;
    player.Stop();
    player.SetUrl(site.Url("/media/next.webm"));
    QElapsedTimer clock;
    clock.start();
    player.Play();
    if (!WaitFor([&] { return player.PlayState() == tevano::QvodControl::kPlaying; }, 60000))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int kbps = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkpath("media") ||
        !MakeClip(dir.filePath("media/current.webm"), 4) ||
        !MakeClip(dir.filePath("media/next.webm"), 10)) {
        std::fprintf(stderr, "could not make the clips\n");
        return 1;
    }
    SiteLauncher site;
    if (!site.Start(dir.path().toStdString()) ||
        !site.Fault("path=/media/next.webm&kind=slow&kbps=" + std::to_string(kbps))) {
        std::fprintf(stderr, "could not start the site\n");
        return 1;
    }

    std::vector<double> cold, preloaded;
    for (int i = 0; i < rounds; ++i) {
        const double c = NextItemStart(site, false);
        const double p = NextItemStart(site, true);
        if (c < 0 || p < 0) {
            std::fprintf(stderr, "round %d did not start\n", i + 1);
            return 1;
        }
        std::printf("round %d: not preloaded %.0f ms, preloaded %.0f ms\n", i + 1, c, p);
        cold.push_back(c);
        preloaded.push_back(p);
    }
    const double ratio = Median(cold) / Median(preloaded);
    std::printf(
        "next item over %d KB/s: median not preloaded %.0f ms, preloaded %.0f ms, "
        "ratio %.1fx\n",
        kbps, Median(cold), Median(preloaded), ratio);
    return 0;
}
