#pragma once

// Memory and descriptors of a process and the processes below it, from /proc.
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

inline long PssKb(qint64 pid) {
    QFile f(QString("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The process and every process below it.
inline std::vector<qint64> Tree(qint64 root) {
    std::vector<qint64> all{root};
    for (size_t i = 0; i < all.size(); ++i) {
        QDirIterator it("/proc/" + QString::number(all[i]) + "/task");
        while (it.hasNext()) {
            QFile children(it.next() + "/children");
            if (!children.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& pid : children.readAll().split(' ')) {
                if (pid.trimmed().toLongLong() > 0) all.push_back(pid.trimmed().toLongLong());
            }
        }
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}


// The sum of PSS over a process and every process below it, in KiB.
inline long TreePssKb(qint64 root) {
    long total = 0;
    for (qint64 pid : Tree(root)) total += PssKb(pid);
    return total;
}

// What the open file descriptors of one process point at (files, sockets, pipes, ...).
inline QStringList Descriptors(qint64 pid) {
    QStringList targets;
    QDirIterator it(QString("/proc/%1/fd").arg(pid), QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) targets << QFile::symLinkTarget(it.next());
    targets.sort();
    return targets;
}
