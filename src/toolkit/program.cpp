// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program.h"

#include "toolkit/toolkiterror.h"
#include "toolkit/twips.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

namespace {

std::optional<QString> g_programFolder;
std::function<void(int)> g_endHook;
std::optional<std::pair<double, double>> g_screenTwips;

QString withoutTrailingSlash(QString folder)
{
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The system's reason for a failure, in Finnish.
QString reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("käyttöoikeus puuttuu");
    case EBUSY: return QStringLiteral("tiedosto on käytössä");
    case EROFS: return QStringLiteral("levy on vain luettavissa");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("levy on täynnä");
    case EISDIR: return QStringLiteral("kohde on kansio");
    case ENOTDIR: return QStringLiteral("polun osa ei ole kansio");
    case ENOTEMPTY: return QStringLiteral("kansio ei ole tyhjä");
    case EXDEV: return QStringLiteral("lähde ja kohde ovat eri levyillä");
    case ENOENT: return QStringLiteral("kansiota ei löydy");
    case ENAMETOOLONG: return QStringLiteral("nimi on liian pitkä");
    case ELOOP: return QStringLiteral("polussa on liikaa linkkejä");
    case EIO: return QStringLiteral("levyn luku tai kirjoitus epäonnistui");
    case EINVAL: return QStringLiteral("virheellinen nimi");
    default: return store::systemErrorText(error);
    }
}

[[noreturn]] void raiseAccess(int error, const QString& path)
{
    fail(errFileAccess, reason(error) + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// Syncs a folder so that a change of its entries reaches the disk.
void syncFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        raiseAccess(errno, folder);
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; that is no failure.
    if (rc != 0 && error != EINVAL && error != EROFS)
        raiseAccess(error, folder);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

QString programFolder()
{
    if (g_programFolder)
        return *g_programFolder;
    return withoutTrailingSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString& folder)
{
    if (folder.isEmpty())
        g_programFolder.reset();
    else
        g_programFolder = withoutTrailingSlash(folder);
}

void endProgram(int status)
{
    if (g_endHook) {
        g_endHook(status);
        return;
    }
    std::fflush(nullptr);
    ::_exit(status);
}

void setEndProgramHook(std::function<void(int)> hook)
{
    g_endHook = std::move(hook);
}

void deleteFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) == 0)
        return;
    const int error = errno;
    if (error == ENOENT || (error == ENOTDIR && !exists(name)))
        fail(errFileNotFound, QDir::toNativeSeparators(path));
    raiseAccess(error, path);
}

FolderLock::FolderLock() = default;
FolderLock::~FolderLock() = default;

bool FolderLock::tryLock(const QString& folder)
{
    unlock();
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/viikkari.lock"));
    // Only a lock whose process has ended is stale, however old it is.
    lock->setStaleLockTime(std::chrono::milliseconds(0));
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

void FolderLock::unlock()
{
    m_lock.reset(); // removes the lock file
}

bool FolderLock::isLocked() const
{
    return m_lock && m_lock->isLocked();
}

void renameFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray destination = QFile::encodeName(to);
    if (!exists(source))
        fail(errFileNotFound, QDir::toNativeSeparators(from));

    int rc = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE);
    int error = rc == 0 ? 0 : errno;
    if (rc != 0 && (error == EINVAL || error == ENOSYS || error == ENOTSUP)) {
        // The file system does not know RENAME_NOREPLACE: a hard link fails
        // on an existing name just as well, and the old name goes after it.
        rc = ::link(source.constData(), destination.constData());
        error = rc == 0 ? 0 : errno;
        if (rc == 0 && ::unlink(source.constData()) != 0) {
            error = errno;
            ::unlink(destination.constData());
            rc = -1;
        }
    }
    if (rc != 0) {
        if (error == EEXIST || error == ENOTEMPTY)
            fail(errFileExists, QDir::toNativeSeparators(to));
        if (error == ENOENT && !exists(source))
            fail(errFileNotFound, QDir::toNativeSeparators(from));
        raiseAccess(error, error == ENOENT ? folderOf(to) : from);
    }
    syncFolder(folderOf(to));
    if (folderOf(from) != folderOf(to))
        syncFolder(folderOf(from));
}

double screenWidthTwips()
{
    if (g_screenTwips)
        return g_screenTwips->first;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twips(screen->geometry().width()) : 0.0;
}

double screenHeightTwips()
{
    if (g_screenTwips)
        return g_screenTwips->second;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twips(screen->geometry().height()) : 0.0;
}

QRectF availableScreenTwips()
{
    if (g_screenTwips)
        return QRectF(0, 0, g_screenTwips->first, g_screenTwips->second);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRectF();
    const QRect a = screen->availableGeometry();
    return QRectF(twips(a.x()), twips(a.y()), twips(a.width()), twips(a.height()));
}

void setScreenSizeTwips(double width, double height)
{
    g_screenTwips = std::make_pair(width, height);
}

void clearScreenSizeTwips()
{
    g_screenTwips.reset();
}

void setScreenCursor(int cursor)
{
    switch (cursor) {
    case cursorDefault:
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        break;
    case cursorBusy:
        if (screenCursor() != cursorBusy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        break;
    default:
        fail(errInvalidValue, QString::number(cursor));
    }
}

int screenCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor ? cursorBusy : cursorDefault;
}

} // namespace toolkit
