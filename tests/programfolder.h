// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh program folder for a window test: vuoro.mdb made from the schema,
// the pictures of kuvat/ and the help files, with the toolkit pointed at it.
#include "failfast.h"
#include "testutil.h"
#include "toolkit/modules.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace testutil
{

// Thrown by the test's end hook: the program would have ended here.
struct ProgramEnded {
    int status;
};

class ProgramFolder
{
public:
    explicit ProgramFolder(bool withDatabase = true)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        QDir(m_dir.path()).mkdir(QStringLiteral("kuvat"));
        const QDir kuvat(QStringLiteral(VIIKKARI_SOURCE_DIR "/assets/kuvat"));
        for (const QString& f : kuvat.entryList(QDir::Files))
            QFile::copy(kuvat.filePath(f), path(QStringLiteral("kuvat/") + f));
        for (const char* ohje : {"viikkari.hlp", "viikkari_sv.hlp", "viikkari_en.hlp"})
            QFile::copy(QStringLiteral(VIIKKARI_SOURCE_DIR "/assets/") + QLatin1String(ohje),
                        path(QLatin1String(ohje)));
        if (withDatabase)
            makeDatabase(mdb());
        toolkit::setProgramFolder(m_dir.path());
        // The modules are built into the build's program folder.
        toolkit::setModuleFolder(QStringLiteral(VIIKKARI_PROGRAM_DIR));
        toolkit::MessageBoxSeam::clear();
        toolkit::resetBeepCount();
    }
    ~ProgramFolder() { toolkit::setProgramFolder(QString()); }

    QString path(const QString& name = QString()) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }
    QString mdb() const { return path(QStringLiteral("vuoro.mdb")); }
    QString bak() const { return path(QStringLiteral("vuoro.bak")); }

private:
    QTemporaryDir m_dir;
};

// The end of the program throws ProgramEnded, so a test sees where it ended.
inline void throwOnEnd()
{
    toolkit::setEndProgramHook([](int status) { throw ProgramEnded{status}; });
}

// Adds a user straight into the file; returns its kid.
inline int addUser(const QString& mdbPath, const QString& name, const QString& taustaid = QStringLiteral("1"))
{
    sql(mdbPath,
        QStringLiteral("INSERT INTO käyttäjä(nimi, taustaid) VALUES (%1, %2)")
            .arg(name.isNull() ? QStringLiteral("NULL")
                               : QLatin1Char('\'') + QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                     QLatin1Char('\''),
                 taustaid));
    return scalar(mdbPath, QStringLiteral("SELECT max(kid) FROM käyttäjä")).toInt();
}

} // namespace testutil
