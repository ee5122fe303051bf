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
#include <QScreen>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit
{

namespace
{

// Unset means the folder of the running executable.
std::optional<QString> g_programFolder;
std::function<void(int)> g_endHook;
std::optional<std::pair<double, double>> g_screenTwips;

QString withoutTrailingSlash(QString folder)
{
    // Takes off every slash at the end: "/opt/x//" gives "/opt/x", and "/" alone gives an empty
    // string.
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

namespace
{

[[noreturn]] void raiseAccess(int error, const QString& path)
{
    fail(errFileAccess, reason(error) + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

[[noreturn]] void raiseFrom(const files::Error& e)
{
    raiseAccess(e.code(), e.path());
}

// Works on the text of the path and resolves no links, so one folder reached by two names gives
// two results.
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
    // With a hook set, this function returns to its caller once the hook has run; without one it
    // never returns.
    if (g_endHook) {
        g_endHook(status);
        return;
    }
    // _exit runs no exit handlers or static destructors and flushes no stdio buffers, so all open
    // streams are flushed first.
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
        // The folder may be missing, a part of the path may be no folder, or the entry may have
        // gone since holds() saw it: all count as file not found.
        if (e.code() == ENOENT || e.code() == ENOTDIR)
            fail(errFileNotFound, QDir::toNativeSeparators(path));
        raiseFrom(e);
    }
}

FolderLock::FolderLock() = default;
FolderLock::~FolderLock()
{
    unlock();
}

bool FolderLock::tryLock(const QString& folder)
{
    // An flock belongs to one opening of the folder, so a lock still held here would refuse the
    // new one even within the same object. If the new lock then fails, the object holds none.
    unlock();
    // The lock is held on the folder itself: a file of any name or kind put
    // in the folder (a FIFO, a folder, a link, a lock file of an ended
    // program) cannot take it or hold it, and nothing is written. The
    // system drops it when the program ends, however it ends.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        raiseAccess(errno, folder);
    int rc;
    do {
        // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting; a call
        // broken off by a signal is repeated.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, since close() may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false;
        raiseAccess(error, folder);
    }
    // The open descriptor is the lock: it has to stay open for as long as the lock is wanted.
    m_fd = fd;
    return true;
}

void FolderLock::unlock()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a second unlock(), such as the destructor's after an explicit one, do nothing; the old
    // number may by then belong to another file.
    m_fd = -1;
}

bool FolderLock::isLocked() const
{
    return m_fd >= 0;
}

namespace
{

// Renames the entry from to to, each by its folder's descriptor.
void moveEntry(const QString& from, const QString& to, files::Replace replace, bool syncFolders)
{
    // Opened in a try of its own, so that a missing folder here means the source was not found,
    // while a missing destination folder is an access error. The optional lets the pair outlive
    // that block.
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
        // Within one folder the source's descriptor serves both ends. Two spellings of the same
        // folder compare as different, and it is then merely opened twice.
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
            // ENOENT alone does not tell which end is missing, so the source is looked for again:
            // only if it has gone is it reported as not found.
            if (e.code() == ENOENT && !fromFolder.holds(fromName))
                fail(errFileNotFound, QDir::toNativeSeparators(from));
            // Goes on to the outer handler, which raises it as an access error.
            throw;
        }
        if (!syncFolders)
            return;
        // The rename has already been made here, so an error from syncing does not mean that the
        // file kept its old name. The folder that gained the entry is synced before the one that
        // lost it.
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
    // Always syncs the folders, where renameFile leaves that to its caller.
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
        // ENOENT may concern the destination too; only when the error names exactly the path given
        // as from is the source reported missing.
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
        // A path that runs into a link reads as "not a folder" rather than as too many links.
        raiseAccess(e.code() == ELOOP ? ENOTDIR : e.code(), e.path());
    }
}

QRectF availableScreenTwips()
{
    // A size that has been set comes before the real screen and starts at 0, 0, whereas the real
    // area may start further in, beside a panel.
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
        // Qt keeps override cursors as a stack, so all are taken off, whoever put them there.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        break;
    case cursorBusy:
        // Set only when not busy already, so repeated calls do not pile up cursors.
        if (screenCursor() != cursorBusy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        break;
    default: fail(errInvalidValue, QString::number(cursor));
    }
}

int screenCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // An override cursor of any other shape counts as the default.
    return cursor && cursor->shape() == Qt::WaitCursor ? cursorBusy : cursorDefault;
}

} // namespace toolkit
