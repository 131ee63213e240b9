// While a film plays, an episode link is clicked and the service either answers at once or
// stalls the request for 10 s. Over the 9 s after the click: the longest gap between two newly
// drawn video frames and the longest event-loop latency (a 5 ms timer's lateness), both runs
// side by side in one process against one site.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/mainwindow/main_window.h"
#include "site_launcher.h"
#include "app/startup/process_setup.h"
#include "temp_folder.h"
#include "wait_for.h"
#include "core/web/service_addresses.h"
#include "app/web/web_pane.h"

using namespace tevano::app;

namespace {

struct Gaps {
    double frameMs = -1;
    double loopMs = -1;
};

Gaps MeasureAroundAClick(MainWindow& window, SiteLauncher& site, const TempFolder& folder,
                         const std::string& fault, int film) {
    // A film of its own each time, from its start: one played before would resume near its end.
    // It plays from a local file, so that the site's workers, one of them held by the stalled
    // request, do not come into the video's road: what is measured is the window's thread.
    folder.Write("date_f.dat", "\r\n");
    const std::string address =
        std::string(TEVANO_SAMPLE_DIR) + "/media/film-" + std::to_string(film) + ".webm";
    QvodPlayer* player = window.player();
    // The count of drawn frames runs on across items: this film's own frames are counted from here.
    const int framesBefore = player->framesDrawn();
    window.run([&] { window.form().l_com(address); });
    if (!WaitFor([&] { return player->framesDrawn() > framesBefore + 10; }, 20000)) return {};
    site.Clear();
    if (!site.Fault("path=/h.asp&" + fault)) return {};

    Gaps gaps{0, 0};
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        gaps.loopMs = std::max(gaps.loopMs, sinceTick.nsecsElapsed() / 1e6 - 5);
        sinceTick.restart();
    });
    // The click as the pane reports it: the link's address, handled by the form.
    window.run([&] { window.pane(0)->beforeNavigate("eebovod://202-1-3-bench"); });
    sinceTick.start();
    probe.start(5);
    QElapsedTimer clock, sinceFrame;
    clock.start();
    sinceFrame.start();
    int frames = player->framesDrawn();
    while (clock.elapsed() < 9000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (player->framesDrawn() != frames) {
            frames = player->framesDrawn();
            gaps.frameMs = std::max(gaps.frameMs, sinceFrame.nsecsElapsed() / 1e6);
            sinceFrame.restart();
        }
    }
    probe.stop();
    gaps.frameMs = std::max(gaps.frameMs, sinceFrame.nsecsElapsed() / 1e6);
    site.Clear();
    window.run([&] { window.form().bo_but_Click(1); });
    WaitFor([] { return false; }, 11000);  // the stalled request ends on the site too
    return gaps;
}

}  // namespace

int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 2;

    TempFolder folder;
    TempFolder data;
    std::filesystem::create_directory_symlink(TEVANO_SAMPLE_DIR "/media", data.File("media"));
    SiteLauncher site;
    if (!site.Start(data.path())) {
        std::fprintf(stderr, "bench_stall: the site did not start\n");
        return 1;
    }
    folder.Write("date.dat", "\r\n");
    folder.Write("date_f.dat", "\r\n");
    tevano::ServiceAddresses addresses = tevano::DefaultServiceAddresses();
    addresses.BaseUrl = addresses.SiteRootUrl = site.Url("/");
    MainWindow window(QString::fromStdString(folder.path()), addresses);
    window.load("");
    window.show();
    if (!WaitFor([&] { return window.pane(0)->lastLoadOk(); }, 30000)) {
        std::fprintf(stderr, "bench_stall: the catalogue did not load\n");
        return 1;
    }

    Gaps live{0, 0}, stalled{0, 0};
    for (int i = 0; i < rounds; ++i) {
        const Gaps a = MeasureAroundAClick(window, site, folder, "kind=body&body=0", 101 + (2 * i) % 4);
        const Gaps b = MeasureAroundAClick(window, site, folder, "kind=stall&ms=10000", 102 + (2 * i) % 4);
        if (a.frameMs < 0 || b.frameMs < 0) {
            std::fprintf(stderr, "bench_stall: round %d failed\n", i);
            return 1;
        }
        live = {std::max(live.frameMs, a.frameMs), std::max(live.loopMs, a.loopMs)};
        stalled = {std::max(stalled.frameMs, b.frameMs), std::max(stalled.loopMs, b.loopMs)};
    }
    std::printf(
        "over %d rounds, longest in the 9 s after an episode click while a film plays:\n"
        "  gap between drawn frames: service answering %.0f ms, service stalling 10 s %.0f ms "
        "(ratio %.2f)\n"
        "  event-loop latency:       service answering %.0f ms, service stalling 10 s %.0f ms "
        "(ratio %.2f)\n",
        rounds, live.frameMs, stalled.frameMs, stalled.frameMs / live.frameMs, live.loopMs,
        stalled.loopMs, stalled.loopMs / std::max(1.0, live.loopMs));
    return 0;
}
