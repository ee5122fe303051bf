// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's pooled threads as the kernel counts them, for the checks that a paint
// hands no work to them.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <map>

namespace testutil
{

// The context switches of each of Qt's pooled threads, by thread: a pooled
// thread that was started or given work in between shows a change.
inline std::map<QString, qint64> pooledThreads()
{
    std::map<QString, qint64> switches;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("Thread (pooled)"))
            continue;
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                switches[tid] += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return switches;
}

} // namespace testutil
