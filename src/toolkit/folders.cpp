// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/folders.h"
#include "toolkit/tekstit.h"

#include "files/files.h"
#include "files/names.h"
#include "toolkit/program.h"
#include "toolkit/toolkiterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Where the installed resources lie, seen from the folder of the executable
// (../share/viikkari for an installation under one prefix).
#ifndef VIIKKARI_RESOURCES_FROM_BINDIR
#define VIIKKARI_RESOURCES_FROM_BINDIR "../share/viikkari"
#endif
// A folder that every user of the computer shares, chosen when building;
// empty for the per-user data folder.
#ifndef VIIKKARI_SHARED_DATA_DIR
#define VIIKKARI_SHARED_DATA_DIR ""
#endif

namespace toolkit
{

namespace
{

struct Settled {
    QString executableFolder;
    FolderChoice choice;
};
std::optional<Settled> g_settled;

const QString mdbName = QStringLiteral("vuoro.mdb");
const QString bakName = QStringLiteral("vuoro.bak");

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Whether a name exists at all, a link or anything else included.
bool present(const QString& path)
{
    struct stat st {
    };
    return ::lstat(encoded(path).constData(), &st) == 0;
}

[[noreturn]] void raise(int error, const QString& path)
{
    fail(errFileAccess, fileErrorReason(error) + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

bool holdsData(const QString& folder)
{
    return present(folder + QLatin1Char('/') + mdbName) || present(folder + QLatin1Char('/') + bakName);
}

bool writable(const QString& folder)
{
    return ::access(encoded(folder.isEmpty() ? QStringLiteral("/") : folder).constData(), W_OK) == 0;
}

// Makes a folder and any missing folder above it, each readable by its
// owner only (as the XDG base directories are made).
void makeFolders(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    QFileInfo info(clean);
    if (info.isDir())
        return;
    const QString parent = info.absolutePath();
    if (parent != clean)
        makeFolders(parent);
    if (::mkdir(encoded(clean).constData(), 0700) != 0) {
        if (errno != EEXIST)
            raise(errno, clean);
    } else {
        // The new name made durable before anything is put in the folder:
        // after a power cut the folder, and the data in it, are still there.
        try {
            // By its real path: a folder on the way may be a link.
            const QString real = QFileInfo(parent).canonicalFilePath();
            files::Folder::open(real.isEmpty() ? parent : real).sync();
        } catch (const files::Error& e) {
            raise(e.code(), e.path());
        }
    }
    if (!QFileInfo(clean).isDir())
        raise(ENOTDIR, clean);
}

// Copies source into the folder under a temporary name, synced, and
// returns that name. A link as the source is refused: it could lead to any
// file of the user's.
QString copyToTemporary(const files::Folder& from, const QString& name, const files::Folder& folder,
                        const QString& destination, mode_t mode)
{
    try {
        return files::copyInto(from, name, folder, destination, mode);
    } catch (const files::Error& e) {
        if (e.code() == ELOOP)
            fail(errFileAccess, toolkit::Tekstit::tr("tiedosto on linkki, eikä sitä kopioida: ") +
                                    QDir::toNativeSeparators(from.pathOf(name)));
        raise(e.code(), e.path());
    }
}

// Puts the copies in place in the order given, never over an existing file:
// a file that appeared meanwhile (another start doing the same) stays, and
// the copy goes.
void putInPlace(const files::Folder& folder, const std::vector<std::pair<QString, QString>>& copies)
{
    try {
        for (const auto& [temporary, destination] : copies) {
            try {
                folder.rename(temporary, folder, destination, files::Replace::No);
            } catch (const files::Error& e) {
                folder.remove(temporary);
                if (e.code() != EEXIST)
                    throw;
            }
        }
        folder.sync();
    } catch (const files::Error& e) {
        raise(e.code(), e.path());
    }
}

QString resourcesFor(const QString& executableFolder)
{
    const QDir beside(executableFolder.isEmpty() ? QStringLiteral("/") : executableFolder);
    if (beside.exists(QStringLiteral("kuvat")) || beside.exists(QStringLiteral("viikkari.hlp")) ||
        beside.exists(QString::fromLatin1(templateName)))
        return executableFolder;
    const QString installed =
        QDir::cleanPath(executableFolder + QLatin1Char('/') + QStringLiteral(VIIKKARI_RESOURCES_FROM_BINDIR));
    if (QFileInfo(installed).isDir())
        return installed;
    return executableFolder;
}

QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

QString dataFolder()
{
    if (g_settled && g_settled->executableFolder == programFolder())
        return g_settled->choice.data;
    return programFolder();
}

QString resourceFolder()
{
    if (g_settled && g_settled->executableFolder == programFolder())
        return g_settled->choice.resources;
    return programFolder();
}

QString translationsFolder()
{
    const QString resources =
        g_settled && g_settled->executableFolder == programFolder() ? resourceFolder() : resourcesFor(programFolder());
    return resources + QStringLiteral("/translations");
}

FolderChoice settleFolders(const QString& executableFolder, const QString& otherData)
{
    FolderChoice choice;
    choice.resources = resourcesFor(executableFolder);

    const bool ownData = holdsData(executableFolder);
    if (ownData && writable(executableFolder)) {
        choice.data = executableFolder;
        choice.portable = true;
        return choice;
    }

    if (otherData.isEmpty())
        fail(errFileAccess, toolkit::Tekstit::tr("kotikansiota ei löydy, eikä ohjelman kansioon voi kirjoittaa: ") +
                                QDir::toNativeSeparators(executableFolder));
    choice.data = withoutTrailingSlash(QDir::cleanPath(otherData));
    makeFolders(choice.data);
    // The files are opened by their real path: the database is never opened
    // through a link, and a data folder that some link on its way leads to
    // (a home folder on another disk, say) is the user's own choice.
    const QString real = QFileInfo(choice.data).canonicalFilePath();
    if (!real.isEmpty())
        choice.data = real;
    if (holdsData(choice.data))
        return choice;

    try {
        const files::Folder data = files::Folder::open(choice.data);
        const mode_t mode = data.fileMode();
        std::vector<std::pair<QString, QString>> copies;
        if (ownData) {
            const files::Folder program = files::Folder::open(executableFolder);
            // The journal first and the database after it, the backup last:
            // the data folder holds a database only once all that belongs
            // to it is there, and holding one is what stops a second copy.
            for (const QString& name :
                 {mdbName + QStringLiteral("-wal"), mdbName + QStringLiteral("-journal"), mdbName, bakName}) {
                if (!program.holds(name))
                    continue;
                copies.emplace_back(copyToTemporary(program, name, data, name, mode), name);
            }
            putInPlace(data, copies);
            choice.copiedFrom = executableFolder;
            choice.notice =
                toolkit::Tekstit::tr("Ohjelman kansioon %1 ei voi kirjoittaa.\r\n\r\n"
                                     "Lukujärjestykset kopioitiin sieltä kansioon %2, ja ohjelma käyttää tästä lähtien "
                                     "niitä.\r\n\r\nAlkuperäiset tiedostot jäivät ennalleen.")
                    .arg(QDir::toNativeSeparators(executableFolder), QDir::toNativeSeparators(choice.data));
            return choice;
        }

        const QString malli = choice.resources + QLatin1Char('/') + QString::fromLatin1(templateName);
        if (!QFileInfo(malli).isFile())
            return choice; // the start-up reports the missing database
        const auto [resources, name] = files::Folder::openParentOf(malli);
        copies.emplace_back(copyToTemporary(resources, name, data, mdbName, mode), mdbName);
        putInPlace(data, copies);
        choice.templateCopied = true;
        return choice;
    } catch (const files::Error& e) {
        raise(e.code(), e.path());
    }
}

QString nonPortableDataFolder()
{
    const QString shared = QStringLiteral(VIIKKARI_SHARED_DATA_DIR);
    if (!shared.isEmpty())
        return shared;
    // The XDG base directory rules: a XDG_DATA_HOME that is no absolute path
    // is ignored (a relative one put the data under whatever folder the
    // program was started in), and without a home folder of an absolute
    // path there is no per-user folder at all (an unset HOME put it at
    // /.local/share): the empty text, which the choice refuses in Finnish.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && !QDir::isAbsolutePath(xdg))
        qunsetenv("XDG_DATA_HOME");
    const QString home = qEnvironmentVariable("HOME");
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME") && (home.isEmpty() || !QDir::isAbsolutePath(home)))
        return QString();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

FolderChoice setUpFolders()
{
    const QString executable = programFolder();
    FolderChoice choice = settleFolders(executable, nonPortableDataFolder());
    g_settled = Settled{executable, choice};
    return choice;
}

} // namespace toolkit
