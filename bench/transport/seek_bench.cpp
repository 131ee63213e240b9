// How long a seek takes to show: from a right-arrow key press, and from a click on the seek
// bar, to the first frame drawn at the new place, beside the same seek sent straight to the
// player (one asynchronous seek command to the engine) in the same run, in turns.
// Usage: bench_seek [ROUNDS]   (default 15). Prints the medians and their ratios; with
// BENCH_SEEK_EACH set, every seek's time too.
#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/form/control_widget.h"
#include "app/startup/process_setup.h"
#include "app_window.h"
#include "site_launcher.h"
#include "test_media.h"
#include "wait_for.h"

using namespace tevano::app;

namespace {

enum class Way { Key, Bar, Engine };

// Runs the event loop until the engine has finished seeking to `target` (within half a second)
// and one more frame has been drawn there; the milliseconds since `clock` started, or -1. The
// engine reports the target as its position from the moment it starts the seek: only its end
// tells that the picture can be the new place.
double UntilShown(QvodPlayer& p, double target, const QElapsedTimer& clock) {
    const auto at = [&] {
        return std::abs(p.engineProperty("time-pos").toDouble() - target) < 0.5 &&
               !p.engineProperty("seeking").toBool();
    };
    if (!WaitFor(at, 10000)) return -1;
    const int frames = p.framesDrawn();
    if (!WaitFor([&] { return p.framesDrawn() > frames; }, 10000)) return -1;
    return clock.nsecsElapsed() / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    QTemporaryDir media, siteData;
    const QString film = media.filePath("film.webm");
    SiteLauncher site;
    if (!MakeClip(film, 120, 300) || !site.Start(siteData.path().toStdString())) {
        std::fprintf(stderr, "bench_seek: no film or no site\n");
        return 1;
    }
    auto inst = OpenAppWindow(site.Url("/"), film.toStdString());
    if (!inst) return 1;
    MainWindow& w = *inst->window;
    QvodPlayer& p = *w.player();
    w.activateWindow();
    w.setFocus();
    if (!WaitFor([&] { return p.framesDrawn() > 25 && p.Duration() > 0; }, 30000)) {
        std::fprintf(stderr, "bench_seek: the film does not play\n");
        return 1;
    }

    std::vector<double> key, bar, keyEngine, barEngine;
    int lost[3] = {0, 0, 0};
    int retried = 0;  // seeks back to the start place that the engine did not make
    const bool each = qEnvironmentVariableIsSet("BENCH_SEEK_EACH");
    for (int i = 0; i < rounds; ++i) {
        // Each way, then the engine to the very place that way went.
        double last = 0;
        for (Way way : {Way::Key, Way::Engine, Way::Bar, Way::Engine}) {
            // From 20 s in each time, with the picture there settled.
            QElapsedTimer clock;
            bool settled = false;
            for (int attempt = 0; attempt < 3 && !settled; ++attempt) {
                if (attempt > 0) ++retried;
                clock.start();
                p.SetPosition(20);
                settled = UntilShown(p, 20, clock) >= 0;
            }
            if (!settled) {
                std::fprintf(stderr, "bench_seek: round %d: the film does not go back\n", i);
                return 1;
            }
            WaitFor([] { return false; }, 300);
            double target = last;
            clock.start();
            switch (way) {
                case Way::Key:
                    QTest::keyClick(&w, Qt::Key_Right);
                    target = p.Position();
                    break;
                case Way::Bar: {
                    // Three fifths along the bar, where the buffered part takes the click.
                    ControlWidget* huan = w.controlWidget("huan");
                    QTest::mouseClick(huan, Qt::LeftButton, {},
                                      QPoint(huan->width() * 3 / 5, huan->height() / 2));
                    target = p.Position();
                    break;
                }
                case Way::Engine:
                    p.SetPosition(static_cast<int>(target));
                    break;
            }
            const double ms = UntilShown(p, target, clock);
            const bool afterKey = way == Way::Engine && bar.size() + lost[int(Way::Bar)] <
                                                            key.size() + lost[int(Way::Key)];
            if (each) std::fprintf(stderr, "way %d to %.0f s: %.1f ms\n", int(way), target, ms);
            last = target;
            if (ms < 0) {
                ++lost[int(way)];
                continue;
            }
            if (way == Way::Key) key.push_back(ms);
            if (way == Way::Bar) bar.push_back(ms);
            if (way == Way::Engine) (afterKey ? keyEngine : barEngine).push_back(ms);
        }
    }
    if (key.empty() || bar.empty() || keyEngine.empty() || barEngine.empty()) {
        std::fprintf(stderr, "bench_seek: no seek was shown\n");
        return 1;
    }
    const double k = Median(key), ke = Median(keyEngine), b = Median(bar), be = Median(barEngine);
    std::printf(
        "over %d rounds, median time from the input to the first frame at the new place:\n"
        "  right-arrow key %.1f ms, the same seek sent to the engine %.1f ms: ratio %.2f\n"
        "  seek-bar click  %.1f ms, the same seek sent to the engine %.1f ms: ratio %.2f\n"
        "  seeks not shown within 10 s: key %d, bar %d, engine %d; seeks back asked again %d\n",
        rounds, k, ke, k / ke, b, be, b / be, lost[0], lost[1], lost[2], retried);
    return 0;
}
