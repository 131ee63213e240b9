#pragma once

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The reference site on a free loopback port, with its test controls, for one test program.
class SiteFixture {
public:
    bool Start() {
        m_site.setProgram(SITE_BIN);
        // TEVANO_SITE_DATA may name a folder with the sample media, for pictures worth showing.
        const QString data = qEnvironmentVariable("TEVANO_SITE_DATA", m_data.path());
        m_site.setArguments({"--port", "0", "--data", data, "--test-control"});
        m_site.setProcessChannelMode(QProcess::MergedChannels);
        m_site.start();
        if (!m_site.waitForStarted(10000)) return false;
        QByteArray out;
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            m_site.waitForReadyRead(200);
            out += m_site.readAll();
            const auto m = QRegularExpression("http://127\\.0\\.0\\.1:(\\d+)/").match(out);
            if (m.hasMatch()) {
                m_base = m.captured(0);
                return true;
            }
        }
        return false;
    }
    ~SiteFixture() {
        m_site.terminate();
        m_site.waitForFinished(5000);
    }
    QString base() const { return m_base; }

    // The site's request log: one "METHOD PATH STATUS MS" line per request.
    QString log() const {
        QProcess curl;
        curl.start("curl", {"-s", "--max-time", "5", m_base + "test/log"});
        curl.waitForFinished(10000);
        return QString::fromUtf8(curl.readAllStandardOutput());
    }

private:
    QTemporaryDir m_data;
    QProcess m_site;
    QString m_base;
};

// A short clip with picture and sound, made once per test program.
inline QString MakeClip(const QString& folder) {
    const QString path = folder + "/clip.webm";
    if (QFile::exists(path)) return path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                            "-f", "lavfi", "-i", "sine=frequency=440", "-t", "20", "-c:v", "libvpx",
                            "-b:v", "300k", "-c:a", "libopus", path});
    ffmpeg.waitForFinished(120000);
    return QFile::exists(path) ? path : QString();
}

inline QString FirstLine(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}
