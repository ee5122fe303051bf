// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program.h"

#include "toolkit/toolkiterror.h"

#include "store/durability.h"
#include "toolkit/twips.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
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

QString reason(int error)
{
    return fileErrorReason(error);
}

} // namespace

QString fileErrorReason(int error)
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

namespace {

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
    store::fileEvent(store::FileEvent::SyncedFolder, folder);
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
    store::fileEvent(store::FileEvent::Delete, path);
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

namespace {

// A lock file that no running program holds: a program holding the lock
// keeps a flock on its lock file for as long as it runs, taken before it
// writes anything in it, and the system drops it when the program ends,
// however it ends. What the file says (a process id, which may since belong
// to another program, or nothing at all) does not decide it.
bool heldByNoOne(const QByteArray& path)
{
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0)
        return errno == ENOENT;
    if (!S_ISREG(named.st_mode))
        return true; // no program's lock: a program makes a plain file
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    struct stat opened {};
    const bool free = ::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
                      ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Why a file of this process cannot be made and written in a folder: the
// system's error number of the first step refused (what QLockFile does not
// tell).
int whyNoFileCanBeMade(const QString& folder)
{
    const QByteArray name =
        QFile::encodeName(folder + QStringLiteral("/.viikkari.lock.%1.koe").arg(QCoreApplication::applicationPid()));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const QByteArray content(256, '\n');
    const bool written = ::write(fd, content.constData(), static_cast<size_t>(content.size())) == content.size();
    const int error = written ? EIO : errno;
    ::close(fd);
    ::unlink(name.constData());
    return error;
}

// Starts on one folder look at and clear its lock one at a time: the folder
// itself is flocked meanwhile, so that no start takes a lock file for one
// left behind while its maker is still between making and locking it, and
// no two starts clear the same one. Released when the object goes.
class FolderTurn {
public:
    explicit FolderTurn(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0)
            return;
        // Held for moments only; a folder that some other program keeps
        // flocked is gone on with unserialised after a while.
        for (int i = 0; i < 1000; ++i) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
                return;
            QThread::msleep(10);
        }
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;
    ~FolderTurn()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd;
};

} // namespace

bool FolderLock::tryLock(const QString& folder)
{
    unlock();
    const QString path = folder + QStringLiteral("/viikkari.lock");
    const FolderTurn turn(folder);
    auto lock = std::make_unique<QLockFile>(path);
    // Staleness is decided below, by whether a running program holds the
    // file, never by its age.
    lock->setStaleLockTime(std::chrono::milliseconds(0));
    // False when a lock file is there; no lock file can be made at all (a
    // full disk, a read-only folder) is said as such, not as a program open.
    const auto take = [&] {
        if (lock->tryLock(0))
            return true;
        if (lock->error() != QLockFile::LockFailedError)
            raiseAccess(whyNoFileCanBeMade(folder), path);
        return false;
    };
    if (!take()) {
        // Not held: left by a program that was stopped (at any moment, also
        // between making the file and writing in it, or while it cleared an
        // older one). Its remains go, and the lock is taken afresh.
        const QByteArray name = QFile::encodeName(path);
        if (!heldByNoOne(name))
            return false;
        ::unlink(name.constData());
        ::unlink((name + ".rmlock").constData());
        if (!take())
            return false;
    }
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

void renameFile(const QString& from, const QString& to, bool syncFolders)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray destination = QFile::encodeName(to);
    if (!exists(source))
        fail(errFileNotFound, QDir::toNativeSeparators(from));
    store::fileEvent(store::FileEvent::Rename, to);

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
    if (!syncFolders)
        return;
    syncFolder(folderOf(to));
    if (folderOf(from) != folderOf(to))
        syncFolder(folderOf(from));
}

void replaceFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    if (!exists(source))
        fail(errFileNotFound, QDir::toNativeSeparators(from));
    store::fileEvent(store::FileEvent::Rename, to);
    if (::rename(source.constData(), QFile::encodeName(to).constData()) != 0)
        raiseAccess(errno, errno == ENOENT ? folderOf(to) : from);
    syncFolder(folderOf(to));
    if (folderOf(from) != folderOf(to))
        syncFolder(folderOf(from));
}

namespace {

// Writes a copy of from to tmp and syncs it; 53 when from does not exist, a
// link as the source refused; tmp is removed on a failure.
void writeAndSync(const QString& from, const QString& tmp, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) {
        if (errno == ENOENT)
            fail(errFileNotFound, QDir::toNativeSeparators(from));
        raiseAccess(errno, from);
    }
    const QByteArray tmpName = QFile::encodeName(tmp);
    const int out = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        raiseAccess(error, tmp);
    }
    auto failWith = [&](int error) {
        ::close(in);
        ::close(out);
        ::unlink(tmpName.constData());
        raiseAccess(error, to);
    };
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failWith(errno);
        if (n == 0)
            break;
        store::fileEvent(store::FileEvent::Write, tmp);
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                failWith(errno);
            done += w;
        }
    }
    store::fileEvent(store::FileEvent::SyncedFile, tmp);
    if (::fsync(out) != 0)
        failWith(errno);
    ::close(in);
    if (::close(out) != 0) {
        const int error = errno;
        ::unlink(tmpName.constData());
        raiseAccess(error, to);
    }
}

// A name of this process's own beside to, for its copy being written.
QString copyTemporary(const QString& to)
{
    return folderOf(to) + QStringLiteral("/.") + QFileInfo(to).fileName() + QLatin1Char('.') +
           QString::number(::getpid()) + QStringLiteral(".kopio");
}

} // namespace

void copyFile(const QString& from, const QString& to)
{
    // Written and synced under a name of this process's own, then renamed
    // over the destination: the destination is never half written.
    const QString tmp = copyTemporary(to);
    writeAndSync(from, tmp, to);
    try {
        replaceFile(tmp, to);
    } catch (...) {
        ::unlink(QFile::encodeName(tmp).constData());
        throw;
    }
}

QString copyFileToFreeName(const QString& from, const std::function<QString(int)>& nameFor)
{
    const QString first = nameFor(1);
    const QString tmp = copyTemporary(first);
    writeAndSync(from, tmp, first);
    for (int n = 1;; ++n) {
        const QString to = n == 1 ? first : nameFor(n);
        try {
            renameFile(tmp, to);
            return to;
        } catch (const store::Error& e) {
            if (e.number() != errFileExists || n >= 9999) {
                ::unlink(QFile::encodeName(tmp).constData());
                throw;
            }
        }
    }
}

void makeFolder(const QString& path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            raiseAccess(ENOTDIR, path);
        return;
    }
    store::fileEvent(store::FileEvent::MakeFolder, path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        raiseAccess(errno, path);
    // The new folder is open to whoever may use the folder it is made in,
    // and no more: the group of a shared data folder keeps working in it.
    struct stat parent {};
    if (::stat(QFile::encodeName(folderOf(path)).constData(), &parent) == 0) {
        if (::lstat(name.constData(), &st) == 0 && st.st_gid != parent.st_gid)
            (void)::chown(name.constData(), static_cast<uid_t>(-1), parent.st_gid); // refused: own group stays
        (void)::chmod(name.constData(), parent.st_mode & (0777 | S_ISGID));
    }
    syncFolder(folderOf(path));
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
