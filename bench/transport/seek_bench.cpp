// How long a seek takes to show: from a right-arrow key press, and from a click on the seek
// bar, to the first frame drawn at the new place, beside the same seek sent straight to the
// player (one asynchronous seek command to the engine) in the same run, in turns.
// Usage: bench_seek [ROUNDS]   (default 15). Prints the medians and their ratios.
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

// Runs the event loop until the engine stands at `target` (within half a second) and one more
// frame has been drawn there; the milliseconds since `clock` started, or -1.
double UntilShown(QvodPlayer& p, double target, const QElapsedTimer& clock) {
    const auto at = [&] {
        return std::abs(p.engineProperty("time-pos").toDouble() - target) < 0.5;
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

    std::vector<double> key, bar, engine;
    for (int i = 0; i < rounds; ++i) {
        for (Way way : {Way::Key, Way::Engine, Way::Bar, Way::Engine}) {
            // From 20 s in each time, with the picture there settled.
            QElapsedTimer clock;
            clock.start();
            p.SetPosition(20);
            if (UntilShown(p, 20, clock) < 0) {
                std::fprintf(stderr, "bench_seek: round %d: the film does not go back\n", i);
                return 1;
            }
            WaitFor([] { return false; }, 300);
            double target = 0;
            clock.start();
            switch (way) {
                case Way::Key:
                    QTest::keyClick(&w, Qt::Key_Right);
                    target = p.Position();
                    break;
                case Way::Bar: {
                    // Three fifths along the bar, where the buffered part takes the click.
                    ControlWidget* bar = w.controlWidget("huan");
                    QTest::mouseClick(bar, Qt::LeftButton, {},
                                      QPoint(bar->width() * 3 / 5, bar->height() / 2));
                    target = p.Position();
                    break;
                }
                case Way::Engine:
                    target = p.Position() + 10;
                    p.SetPosition(static_cast<int>(target));
                    break;
            }
            const double ms = UntilShown(p, target, clock);
            if (ms < 0) {
                std::fprintf(stderr, "bench_seek: round %d: the seek was not shown\n", i);
                return 1;
            }
            (way == Way::Key ? key : way == Way::Bar ? bar : engine).push_back(ms);
        }
    }
    const double k = Median(key), b = Median(bar), e = Median(engine);
    std::printf(
        "over %d rounds, median time to the first frame at the new place:\n"
        "  right-arrow key:       %.1f ms (ratio %.2f to the engine)\n"
        "  seek-bar click:        %.1f ms (ratio %.2f to the engine)\n"
        "  seek sent to the engine: %.1f ms\n",
        rounds, k, k / e, b, b / e, e);
    return 0;
}
