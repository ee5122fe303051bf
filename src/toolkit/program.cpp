// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program.h"

#include "toolkit/toolkiterror.h"

#include "files/files.h"
#include "files/names.h"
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
    return files::reason(error);
}

namespace {

[[noreturn]] void raiseAccess(int error, const QString& path)
{
    fail(errFileAccess, reason(error) + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

[[noreturn]] void raiseFrom(const files::Error& e)
{
    raiseAccess(e.code(), e.path());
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

void raiseFileError(const files::Error& e)
{
    raiseFrom(e);
}

void deleteFile(const QString& path)
{
    try {
        const auto [folder, name] = files::Folder::openParentOf(path);
        if (!folder.holds(name))
            fail(errFileNotFound, QDir::toNativeSeparators(path));
        folder.remove(name);
    } catch (const files::Error& e) {
        if (e.code() == ENOENT || e.code() == ENOTDIR)
            fail(errFileNotFound, QDir::toNativeSeparators(path));
        raiseFrom(e);
    }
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

namespace {

// Renames the entry from to to, each by its folder's descriptor.
void moveEntry(const QString& from, const QString& to, files::Replace replace, bool syncFolders)
{
    std::optional<std::pair<files::Folder, QString>> source;
    try {
        source.emplace(files::Folder::openParentOf(from));
    } catch (const files::Error& e) {
        if (e.code() == ENOENT || e.code() == ENOTDIR)
            fail(errFileNotFound, QDir::toNativeSeparators(from));
        raiseFrom(e);
    }
    const auto& [fromFolder, fromName] = *source;
    if (!fromFolder.holds(fromName))
        fail(errFileNotFound, QDir::toNativeSeparators(from));
    try {
        const bool oneFolder = folderOf(from) == folderOf(to);
        std::optional<std::pair<files::Folder, QString>> other;
        if (!oneFolder)
            other.emplace(files::Folder::openParentOf(to));
        const files::Folder& toFolder = oneFolder ? fromFolder : other->first;
        const QString toName = QFileInfo(to).fileName();
        try {
            fromFolder.rename(fromName, toFolder, toName, replace);
        } catch (const files::Error& e) {
            if (e.code() == EEXIST)
                fail(errFileExists, QDir::toNativeSeparators(to));
            if (e.code() == ENOENT && !fromFolder.holds(fromName))
                fail(errFileNotFound, QDir::toNativeSeparators(from));
            throw;
        }
        if (!syncFolders)
            return;
        toFolder.sync();
        if (!oneFolder)
            fromFolder.sync();
    } catch (const files::Error& e) {
        raiseFrom(e);
    }
}

} // namespace

void renameFile(const QString& from, const QString& to, bool syncFolders)
{
    moveEntry(from, to, files::Replace::No, syncFolders);
}

void replaceFile(const QString& from, const QString& to)
{
    moveEntry(from, to, files::Replace::Yes, true);
}

void copyFile(const QString& from, const QString& to)
{
    try {
        const auto [source, name] = files::Folder::openParentOf(from);
        if (!source.holds(name))
            fail(errFileNotFound, QDir::toNativeSeparators(from));
        const auto [destination, toName] = files::Folder::openParentOf(to);
        files::copy(source, name, destination, toName, files::Replace::Yes);
    } catch (const files::Error& e) {
        if (e.code() == ENOENT && e.path() == from)
            fail(errFileNotFound, QDir::toNativeSeparators(from));
        raiseFrom(e);
    }
}

QString copyFileToFreeName(const QString& from, const std::function<QString(int)>& nameFor)
{
    const QString first = nameFor(1);
    try {
        const auto [source, name] = files::Folder::openParentOf(from);
        if (!source.holds(name))
            fail(errFileNotFound, QDir::toNativeSeparators(from));
        const auto [destination, firstName] = files::Folder::openParentOf(first);
        // Written and synced once under a temporary name, then renamed to
        // the first free name of the destination's folder.
        QString temporary;
        {
            files::File in = source.openForReading(name);
            files::File out =
                destination.createTemporary(firstName, files::tagCopy, destination.fileMode(), temporary);
            try {
                char buffer[1 << 16];
                while (const std::size_t n = in.read(buffer, sizeof buffer))
                    out.write(buffer, n);
                out.sync();
                out.close();
            } catch (...) {
                out = files::File();
                ::unlinkat(destination.fd(), QFile::encodeName(temporary).constData(), 0);
                throw;
            }
        }
        for (int n = 1;; ++n) {
            const QString to = n == 1 ? first : nameFor(n);
            try {
                destination.rename(temporary, destination, QFileInfo(to).fileName(), files::Replace::No);
                destination.sync();
                return to;
            } catch (const files::Error& e) {
                if (e.code() != EEXIST || n >= 9999) {
                    ::unlinkat(destination.fd(), QFile::encodeName(temporary).constData(), 0);
                    throw;
                }
            }
        }
    } catch (const files::Error& e) {
        if (e.code() == ENOENT && e.path() == from)
            fail(errFileNotFound, QDir::toNativeSeparators(from));
        raiseFrom(e);
    }
}

void makeFolder(const QString& path)
{
    try {
        const auto [parent, name] = files::Folder::openParentOf(path);
        parent.makeFolder(name);
    } catch (const files::Error& e) {
        raiseAccess(e.code() == ELOOP ? ENOTDIR : e.code(), e.path());
    }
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
