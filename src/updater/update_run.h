#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <optional>

#include "release_crypto.h"
#include "release_manifest.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tevano::updater {

// One update of a program folder from the site: the signed manifest, the archive (streamed to
// a file, with a watchdog on a stalled transfer), its size and checksum, unpacking, and the
// swap of the files. Nothing in the program's folder changes until everything has been checked.
class UpdateRun : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::filesystem::path program;  // the program's folder
        QUrl base;                      // the service's base address, ending in "/"
        PublicKey key{};
        int stallSeconds = 30;  // a download that receives nothing this long fails
    };

    explicit UpdateRun(Options options, QObject* parent = nullptr);
    ~UpdateRun() override;

    void start();
    const std::optional<Release>& release() const { return m_release; }

signals:
    void progress(const QString& text, int percent);
    // ok: the new version is installed. message: what to tell the user.
    void finished(bool ok, const QString& message);

private:
    void OnManifest(QNetworkReply* reply);
    void StartDownload();
    void OnData();
    void OnDownloaded();
    void Install();
    void Fail(const QString& message);
    void CleanUp();

    Options m_options;
    QNetworkAccessManager* m_network;
    QNetworkReply* m_reply = nullptr;
    std::optional<Release> m_release;
    QFile m_file;
    quint64 m_received = 0;
    QTimer m_watchdog;
    QElapsedTimer m_sinceData;
    bool m_done = false;
};

}  // namespace tevano::updater
