// Click on an episode link in the catalogue → first video frame, against the same media address
// opened directly, alternating in one run against one site; medians and their ratios.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/mainwindow/main_window.h"
#include "site_launcher.h"
#include "app/startup/process_setup.h"
#include "temp_folder.h"
#include "wait_for.h"
#include "core/web/service_addresses.h"
#include "app/web/web_pane.h"

using namespace tevano::app;

namespace {

QVariant Eval(WebPane* pane, const QString& script) {
    QVariant result;
    bool done = false;
    pane->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    WaitFor([&] { return done; }, 10000);
    return result;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The catalogue's link to episode `index` of series 202, clicked with the mouse; ms to the first
// frame of that episode, or -1.
double ClickToFrame(MainWindow& window, int index, const std::string& media) {
    window.run([&] { window.form().bo_but_Click(1); });
    WaitFor([] { return false; }, 200);
    WebPane* web1 = window.pane(0);
    const QVariantList at =
        Eval(web1, QString("(function(){var a=document.createElement('a');"
                           "a.href='eebovod://202-1-%1-bench';a.textContent='bench';"
                           "a.style='position:fixed;left:0;top:0;padding:8px;z-index:99';"
                           "document.body.appendChild(a);var r=a.getBoundingClientRect();"
                           "return [r.left+r.width/2,r.top+r.height/2];})()")
                       .arg(index))
            .toList();
    if (at.size() != 2) return -1;
    QvodPlayer* player = window.player();
    const int frames = player->framesDrawn();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(web1->view()->focusProxy(), Qt::LeftButton, {},
                      QPoint(at[0].toInt(), at[1].toInt()));
    // Starting an item stops the current one, which hides the control behind the ad layer; the
    // status monitor's ad slot shows it again once the item plays. Here that happens as soon as
    // the new address is set, so that only the click's road is measured.
    const auto shown = [&] {
        if (player->Url() != media) return false;
        if (!player->Visible()) player->SetVisible(true);
        return player->framesDrawn() > frames;
    };
    if (!WaitFor(shown, 20000)) {
        std::fprintf(stderr, "bench_browse_click: player at %s, %d frames (%d before), %s\n",
                     player->Url().c_str(), player->framesDrawn(), frames,
                     window.form().status.zhun.Caption.c_str());
        return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

// The same address given straight to a player control of the same kind and size.
double DirectToFrame(QvodPlayer& player, const std::string& media) {
    player.Stop();
    WaitFor([] { return false; }, 200);
    const int frames = player.framesDrawn();
    QElapsedTimer clock;
    clock.start();
    player.SetUrl(media);
    player.Play();
    if (!WaitFor([&] { return player.framesDrawn() > frames; }, 20000)) return -1;
    return clock.nsecsElapsed() / 1e6;
}

// The mpv program on the same address; it ends after its first frame.
double MpvToFrame(const std::string& media) {
    QElapsedTimer clock;
    clock.start();
    QProcess mpv;
    mpv.start("mpv", {"--no-config", "--really-quiet", "--frames=1", "--vo=gpu", "--gpu-sw=yes",
                      "--ao=null", QString::fromStdString(media)});
    if (!mpv.waitForFinished(30000) || mpv.exitCode() != 0) return -1;
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    TempFolder folder;
    TempFolder data;
    std::filesystem::create_directory_symlink(TEVANO_SAMPLE_DIR "/media", data.File("media"));
    SiteLauncher site;
    if (!site.Start(data.path())) {
        std::fprintf(stderr, "bench_browse_click: the site did not start\n");
        return 1;
    }
    folder.Write("date.dat", "\r\n");
    folder.Write("date_f.dat", "\r\n");
    tevano::ServiceAddresses addresses = tevano::DefaultServiceAddresses();
    addresses.BaseUrl = addresses.SiteRootUrl = site.Url("/");
    MainWindow window(QString::fromStdString(folder.path()), addresses);
    window.load("");
    window.show();
    QvodPlayer direct;
    direct.resize(window.player()->size());
    direct.show();
    // Beside the window, not under it, so both draw their frames unobstructed.
    direct.move(0, window.geometry().bottom() + 40);
    if (!WaitFor([&] { return window.pane(0)->lastLoadOk(); }, 30000)) {
        std::fprintf(stderr, "bench_browse_click: the catalogue did not load\n");
        return 1;
    }

    std::vector<double> click, player, mpv;
    for (int i = 0; i < rounds; ++i) {
        const int index = i % 10;
        const std::string media = site.Url("/media/s202-e" + std::to_string(index + 1) + ".webm");
        const double a = ClickToFrame(window, index, media);
        const double b = DirectToFrame(direct, media);
        const double c = MpvToFrame(media);
        if (a < 0 || b < 0 || c < 0) {
            std::fprintf(stderr, "bench_browse_click: round %d failed (%.0f, %.0f, %.0f)\n", i, a,
                         b, c);
            return 1;
        }
        click.push_back(a);
        player.push_back(b);
        mpv.push_back(c);
    }
    const double a = Median(click), b = Median(player), c = Median(mpv);
    std::printf(
        "episode link to first frame, median of %d: click %.0f ms, player control given the "
        "address %.0f ms (ratio %.2f), mpv program %.0f ms (ratio %.2f)\n",
        rounds, a, b, a / b, c, a / c);
    return 0;
}
