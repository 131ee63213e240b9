#pragma once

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
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}
