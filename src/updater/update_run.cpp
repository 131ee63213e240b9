/*
 * Runs one update as a chain of Qt callbacks. start fetches the manifest, OnManifest verifies it,
 * StartDownload streams the archive into the download folder and OnData appends each chunk.
 * OnDownloaded then checks length, flush and SHA-256, and Install unpacks into the staging folder
 * and hands the files to InstallRelease. Every error goes through Fail, and m_done lets only the
 * first finish be emitted. Both work folders are removed on success and on failure alike.
 */
#include "update_run.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <system_error>

#include "release_archive.h"
#include "release_install.h"

namespace tevano::updater {

namespace {

namespace fs = std::filesystem;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UpdateRun::UpdateRun(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_network(new QNetworkAccessManager(this)) {
    // The watchdog polls every 250 ms, so with stallSeconds 30 a stalled download fails between 30
    // and 30.25 s after its last data.
    m_watchdog.setInterval(250);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        if (m_sinceData.elapsed() < m_options.stallSeconds * 1000LL) return;
        Fail(QString::fromUtf8("下载停滞，已放弃升级，没有作任何更改。"));
    });
}

UpdateRun::~UpdateRun() {
    if (m_reply) m_reply->abort();
}

void UpdateRun::start() {
    emit progress(QString::fromUtf8("正在读取升级信息..."), 0);
    QNetworkRequest request(m_options.base.resolved(QUrl("update/release.txt")));
    request.setTransferTimeout(m_options.stallSeconds * 1000);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnManifest(reply); });
}

void UpdateRun::OnManifest(QNetworkReply* reply) {
    reply->deleteLater();
    // At most one byte over the limit is read, which is enough for ReadSignedManifest's size check
    // to refuse a longer body.
    const QByteArray body = reply->read(kMaxManifestBytes + 1);
    if (reply->error() != QNetworkReply::NoError) {
        return Fail(QString::fromUtf8("无法连接升级服务器，没有作任何更改。"));
    }
    const ManifestCheck check = ReadSignedManifest(body.toStdString(), m_options.key);
    if (!check.release) return Fail(Text(check.problem));
    m_release = check.release;
    StartDownload();
}

void UpdateRun::StartDownload() {
    std::error_code error;
    const fs::path folder = m_options.program / kDownloadFolder;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    // ReadSignedManifest has checked that the archive name is a plain file name, so this path
    // stays inside the download folder.
    m_file.setFileName(QString::fromStdString((folder / m_release->archive).string()));
    if (error || !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return Fail(QString::fromUtf8("无法写入程序文件夹（磁盘可能已满），没有作任何更改。"));
    }
    emit progress(QString::fromUtf8("正在下载 %1 ...").arg(Text(m_release->version)), 0);
    m_reply = m_network->get(
        QNetworkRequest(m_options.base.resolved(QUrl(Text("update/" + m_release->archive)))));
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateRun::OnData);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateRun::OnDownloaded);
    m_sinceData.start();
    m_watchdog.start();
}

void UpdateRun::OnData() {
    if (m_done || !m_reply) return;
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty()) return;
    m_sinceData.restart();
    m_received += static_cast<quint64>(chunk.size());
    // The size is checked before writing, so the file never holds more bytes than the manifest's
    // size.
    if (m_received > m_release->size) {
        return Fail(QString::fromUtf8("下载的升级包大小不符，没有作任何更改。"));
    }
    if (m_file.write(chunk) != chunk.size()) {
        return Fail(QString::fromUtf8("无法写入升级包（磁盘可能已满），没有作任何更改。"));
    }
    // 61728 of 123456 bytes gives 50. m_received never exceeds size here, and size is at most 1
    // GiB, so the product fits.
    emit progress(QString::fromUtf8("正在下载 %1 ...").arg(Text(m_release->version)),
                  static_cast<int>(m_received * 100 / m_release->size));
}

void UpdateRun::OnDownloaded() {
    if (m_done || !m_reply) return;
    // Drains the bytes that arrived together with finished. If that failed, the run is already
    // over.
    OnData();
    if (m_done) return;
    // With m_reply cleared, a late OnData or Fail no longer touches this reply.
    QNetworkReply* reply = std::exchange(m_reply, nullptr);
    reply->deleteLater();
    m_watchdog.stop();
    // The flush result is kept because the file is closed before the checks below.
    const bool flushed = m_file.flush();
    m_file.close();
    if (reply->error() != QNetworkReply::NoError || m_received != m_release->size) {
        return Fail(QString::fromUtf8("升级包下载不完整，没有作任何更改。"));
    }
    if (!flushed || m_file.error() != QFileDevice::NoError) {
        return Fail(QString::fromUtf8("无法写入升级包（磁盘可能已满），没有作任何更改。"));
    }
    const std::optional<std::string> sum = FileSha256(m_file.fileName().toStdString());
    if (!sum || *sum != m_release->sha256) {
        return Fail(QString::fromUtf8("升级包校验失败（可能已被篡改），没有作任何更改。"));
    }
    Install();
}

void UpdateRun::Install() {
    emit progress(QString::fromUtf8("正在安装 %1 ...").arg(Text(m_release->version)), 100);
    std::error_code error;
    const fs::path staged = m_options.program / kNewFolder;
    // The staging folder is emptied first, so nothing left by an earlier run lies among the
    // unpacked files.
    fs::remove_all(staged, error);
    fs::create_directories(staged, error);
    std::vector<std::string> names;
    std::string problem = error ? "无法写入程序文件夹（磁盘可能已满），没有作任何更改。"
                                : ExtractArchive(m_file.fileName().toStdString(), staged, names);
    if (problem.empty()) problem = InstallRelease(staged, names, m_options.program);
    if (!problem.empty()) return Fail(Text(problem));
    // Setting m_done here turns any later Fail into a no-op.
    m_done = true;
    CleanUp();
    emit finished(true, QString::fromUtf8("已升级到 %1。").arg(Text(m_release->version)));
}

void UpdateRun::Fail(const QString& message) {
    if (m_done) return;
    m_done = true;
    m_watchdog.stop();
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        // The reply is disconnected before the abort, so the finished signal the abort raises
        // reaches no slot of this run.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    m_file.close();
    CleanUp();
    emit finished(false, message);
}

// Errors are ignored: a folder left behind is emptied again by the next run's StartDownload and
// Install.
void UpdateRun::CleanUp() {
    std::error_code error;
    fs::remove_all(m_options.program / kDownloadFolder, error);
    fs::remove_all(m_options.program / kNewFolder, error);
}

}  // namespace tevano::updater
