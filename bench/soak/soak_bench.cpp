// bench_soak [EPISODES]: a series of EPISODES (default 50) short episodes played one after the
// other through the real main window against the reference site, with the next episode started
// by the program itself (s_bo=2) and pre-buffered (s_h=2). Prints the memory (PSS summed over the
// program and its web-engine helpers) and the open file descriptors of the program after episode
// 5 and after the last one, and their growth (target: memory +5 % at most, descriptors none).
// Run under a display (xvfb-run -a).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "catalogue.h"
#include "app/mainwindow/main_window.h"
#include "process_memory.h"
#include "core/settings/ini_file.h"
#include "site_launcher.h"
#include "app/startup/process_setup.h"
#include "core/web/service_addresses.h"
#include "app/web/web_pane.h"

using namespace tevano::app;

namespace {

constexpr int kSeries = 1;

// One short clip with picture and sound, linked under one name per episode (the player treats
// the same address again as the same item).
bool MakeMedia(const QString& media, int episodes) {
    QDir().mkpath(media);
    const QString clip = media + "/clip.webm";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                            "-f", "lavfi", "-i", "sine=frequency=440", "-t", "4", "-c:v", "libvpx",
                            "-b:v", "300k", "-c:a", "libopus", clip});
    if (!ffmpeg.waitForFinished(120000) || !QFile::exists(clip)) return false;
    for (int i = 0; i < episodes; ++i) {
        std::error_code error;
        std::filesystem::create_hard_link(clip.toStdString(),
                                          (media + QString("/ep-%1.webm").arg(i)).toStdString(),
                                          error);
        if (error) return false;
    }
    return true;
}

void MakeCatalogue(const std::string& db, int episodes) {
    using namespace tevano::site;
    CatalogueData data;
    Title series;
    series.id = kSeries;
    series.type = TitleType::Series;
    series.title = "Soak";
    series.description = "Episodes played one after the other";
    data.titles.push_back(series);
    data.sources.push_back({kSeries, 1, "Source 1", "qvod"});
    for (int i = 0; i < episodes; ++i) {
        data.episodes.push_back(
            {kSeries, 1, i, "Episode " + std::to_string(i + 1), "ep-" + std::to_string(i) + ".webm",
             true});
    }
    Catalogue::Create(db, data);
}

struct Sample {
    long pssKb = 0;
    QStringList descriptors;
};

Sample Measure() {
    // Let the engine's caches and the pages settle a moment before reading. A connection of the
    // moment is no leak: the fewest descriptors of a few looks a moment apart count.
    QTest::qWait(1000);
    Sample sample;
    sample.pssKb = TreePssKb(QCoreApplication::applicationPid());
    for (int i = 0; i < 5; ++i) {
        const QStringList now = Descriptors(QCoreApplication::applicationPid());
        if (i == 0 || now.size() < sample.descriptors.size()) sample.descriptors = now;
        QTest::qWait(200);
    }
    return sample;
}

}  // namespace

int main(int argc, char** argv) {
    SetUpProcessBeforeApplication();
    QApplication app(argc, argv);
    SetUpProcessAfterApplication();
    const int episodes = argc > 1 ? std::max(6, atoi(argv[1])) : 50;

    QTemporaryDir data, appDir;
    // One more than is played, so the last one played has a next episode to pre-buffer.
    if (!MakeMedia(data.path() + "/media", episodes + 1)) {
        std::fprintf(stderr, "bench_soak: ffmpeg could not make the clip\n");
        return 1;
    }
    MakeCatalogue((data.path() + "/site.db").toStdString(), episodes + 1);
    SiteLauncher site;
    if (!site.Start(data.path().toStdString())) {
        std::fprintf(stderr, "bench_soak: the reference site did not start\n");
        return 1;
    }
    const std::string settings = (appDir.path() + "/config.dll").toStdString();
    tevano::WriteIni(settings, "S_q", "s_h", "2");
    tevano::WriteIni(settings, "S_q", "s_bo", "2");
    for (const char* list : {"/date.dat", "/date_f.dat"}) {
        QFile file(appDir.path() + list);
        if (file.open(QIODevice::WriteOnly)) file.write("\r\n");
    }

    tevano::ServiceAddresses addresses = tevano::DefaultServiceAddresses();
    addresses.BaseUrl = addresses.SiteRootUrl = site.Url("/");
    auto window = std::make_unique<MainWindow>(appDir.path(), addresses);
    if (!window->load("")) return 1;
    window->show();

    // The first episode as a click in the catalogue would start it; the rest follow by themselves.
    window->run([&] { window->pane(0)->Navigate("eebovod://1-1-0-Soak"); });
    Sample fifth{}, last{};
    int started = 0;
    std::string playing;
    QElapsedTimer clock;
    clock.start();
    QDeadlineTimer deadline(episodes * 30000);
    while (started < episodes && !deadline.hasExpired()) {
        QTest::qWait(100);
        const std::string url = window->player()->Url();
        if (url == playing || url.empty()) continue;
        playing = url;
        ++started;
        if (started == 5) fifth = Measure();
    }
    if (started < episodes) {
        std::fprintf(stderr, "bench_soak: only %d of %d episodes started\n", started, episodes);
        return 1;
    }
    // The last episode playing, as the fifth was measured.
    QTest::qWait(1000);
    last = Measure();
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("soak: %d episodes in %.0f s\n", episodes, seconds);
    std::printf("  after episode 5:  PSS %.1f MB, %lld open descriptors\n", fifth.pssKb / 1024.0,
                static_cast<long long>(fifth.descriptors.size()));
    std::printf("  after episode %d: PSS %.1f MB, %lld open descriptors\n", episodes,
                last.pssKb / 1024.0, static_cast<long long>(last.descriptors.size()));
    std::printf("  growth: memory %+.1f %% (target <= 5 %%), descriptors %+lld (target <= 0)\n",
                100.0 * (last.pssKb - fifth.pssKb) / std::max(1L, fifth.pssKb),
                static_cast<long long>(last.descriptors.size() - fifth.descriptors.size()));
    QStringList added = last.descriptors;
    for (const QString& d : fifth.descriptors) added.removeOne(d);
    for (const QString& d : added) std::printf("  new descriptor: %s\n", qPrintable(d));
    window.reset();
    return 0;
}
