#pragma once

#include <algorithm>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Generates a short WebM clip (test pattern with a counter, a tone) with ffmpeg. Key frames
// every half second keep seeks exact. Returns false when ffmpeg fails.
inline bool MakeClip(const QString& path, int seconds, int kbps = 200) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-y",
                            "-loglevel",
                            "error",
                            "-f",
                            "lavfi",
                            "-i",
                            QString("testsrc=size=320x240:rate=25:duration=%1").arg(seconds),
                            "-f",
                            "lavfi",
                            "-i",
                            QString("sine=frequency=440:duration=%1").arg(seconds),
                            "-c:v",
                            "libvpx",
                            "-b:v",
                            QString("%1k").arg(kbps),
                            "-g",
                            "12",
                            "-deadline",
                            "realtime",
                            "-cpu-used",
                            "8",
                            "-c:a",
                            "libvorbis",
                            "-shortest",
                            path});
    // A loaded machine encodes a long clip slower than it plays.
    const int allowMs = std::max(60000, seconds * 3000);
    return ffmpeg.waitForFinished(allowMs) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// A 20 s clip.webm in `folder`, made once per test program; its path, or "" when ffmpeg fails.
inline QString ClipIn(const QString& folder) {
    const QString path = folder + "/clip.webm";
    if (QFile::exists(path)) return path;
    return MakeClip(path, 20, 300) ? path : QString();
}

inline QString FirstLine(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}
