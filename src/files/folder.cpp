// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/files.h"

#include "files/durability.h"
#include "files/names.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace files
{

namespace
{

// Works on files and folders relative to open folder descriptors and raises Error with the error
// number and path. A Folder hands out Files and subfolders, and each object owns its descriptor
// until it is moved from, closed or destroyed. The copy functions build on the rest: a synced
// temporary file is written in the target folder, renamed into place, and the folder synced last.
// The methods announce events before they act and call the step hook afterwards; either may throw,
// so cleanup has to work during an exception.
StepHook& hook()
{
    static StepHook h;
    return h;
}

// The test's second program acts here; never from within itself.
void stepTaken(const Folder& folder, const QString& name)
{
    // Keeps a hook that uses Folder methods itself from recursing. The flag is per thread, so
    // steps on other threads still reach the hook.
    static thread_local bool inside = false;
    if (!hook() || inside)
        return;
    inside = true;
    try {
        hook()(folder, name);
    } catch (...) {
        // Without this reset a throwing hook would never be called again on this thread.
        inside = false;
        throw;
    }
    inside = false;
}

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

[[noreturn]] void raise(int code, const QString& path)
{
    throw Error(code, path);
}

} // namespace

void setStepHook(StepHook h)
{
    hook() = std::move(h);
}

Error::Error(int code, QString path) : m_code(code), m_path(std::move(path))
{
    // Built now because what() is noexcept and returns a pointer into this string. text() needs
    // the code and the path, which are already set.
    m_what = text().toStdString();
}

QString Error::text() const
{
    return reason(m_code) + QStringLiteral(": ") + m_path;
}

// ---- Descriptor -------------------------------------------------------------

Descriptor::Descriptor(Descriptor&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)), m_path(std::move(o.m_path)) {}

Descriptor& Descriptor::operator=(Descriptor&& o) noexcept
{
    // Moving an object onto itself would otherwise close its descriptor and keep the dead number.
    if (this != &o) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(o.m_fd, -1);
        m_path = std::move(o.m_path);
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// ---- File -------------------------------------------------------------------

struct stat File::status() const
{
    struct stat st {
    };
    if (::fstat(m_fd, &st) != 0)
        raise(errno, m_path);
    return st;
}

std::size_t File::read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        // A short count is a normal result, so callers go on reading until 0.
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            raise(errno, m_path);
    }
}

void File::write(const char* data, std::size_t size)
{
    fileEvent(FileEvent::Write, m_path);
    // The system may take only part: of 65536 bytes with 40000 taken, the next round offers the
    // other 25536. An interrupted call leaves done as it was.
    for (std::size_t done = 0; done < size;) {
        const ssize_t w = ::write(m_fd, data + done, size - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            raise(errno, m_path);
        }
        done += static_cast<std::size_t>(w);
    }
}

void File::sync()
{
    fileEvent(FileEvent::SyncedFile, m_path);
    int rc;
    do {
        rc = ::fsync(m_fd);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        raise(errno, m_path);
}

void File::close()
{
    // Cleared before the close, so that the destructor does not close the number again, even when
    // this raises. A second call does nothing.
    const int fd = std::exchange(m_fd, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        raise(errno, m_path);
}

// ---- Folder -----------------------------------------------------------------

namespace
{

// A descriptor of a folder just opened: it must be one.
int checkedFolder(int fd, const QString& path)
{
    if (fd < 0)
        raise(errno, path);
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        const int error = errno ? errno : ENOTDIR;
        ::close(fd);
        raise(S_ISDIR(st.st_mode) ? error : ENOTDIR, path);
    }
    return fd;
}

} // namespace

Folder Folder::open(const QString& path)
{
    // An empty path stands for the root. It is opened and reported as "/" but stored empty, so
    // that pathOf gives "/a" and not "//a".
    const QString shown = path.isEmpty() ? QStringLiteral("/") : path;
    errno = 0;
    const int fd = ::open(encoded(shown).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    Folder f(checkedFolder(fd, shown), path);
    stepTaken(f, QString());
    return f;
}

std::pair<Folder, QString> Folder::openParentOf(const QString& path)
{
    const QFileInfo info(path);
    QString parent = info.absolutePath();
    // For "/c" the parent is "/", which becomes the empty path that open takes for the root; the
    // name is "c".
    if (parent == QLatin1String("/"))
        parent.clear();
    return {open(parent), info.fileName()};
}

QString Folder::pathOf(const QString& name) const
{
    return m_path + QLatin1Char('/') + name;
}

Folder Folder::openFolder(const QString& name) const
{
    errno = 0;
    const int fd = ::openat(m_fd, encoded(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    Folder f(checkedFolder(fd, pathOf(name)), pathOf(name));
    stepTaken(*this, name);
    return f;
}

Folder Folder::makeFolder(const QString& name) const
{
    bool made = false;
    // This check only spares a needless attempt; mkdirat decides. If another program makes the
    // name in between, EEXIST leaves made false and the folder is opened as it is. A new one
    // starts as 0700, closed to others until its bits are given.
    if (!holds(name)) {
        fileEvent(FileEvent::MakeFolder, pathOf(name));
        if (::mkdirat(m_fd, encoded(name).constData(), 0700) == 0)
            made = true;
        else if (errno != EEXIST)
            raise(errno, pathOf(name));
        stepTaken(*this, name);
    }
    Folder f = openFolder(name);
    if (made) {
        // Given only to the folder this process made: one that took its
        // name meanwhile is somebody else's and stays as it is.
        struct stat mine {
        };
        struct stat here {
        };
        if (::fstat(f.m_fd, &mine) == 0 && mine.st_uid == ::geteuid() && ::fstat(m_fd, &here) == 0) {
            // The group comes before the bits, so that they are not opened to the process's own
            // group while the change is still to come. The mask keeps set-group-id but drops the
            // sticky bit: 03770 gives 02770.
            if (mine.st_gid != here.st_gid)
                (void)::fchown(f.m_fd, static_cast<uid_t>(-1), here.st_gid); // refused: the own group stays
            (void)::fchmod(f.m_fd, here.st_mode & (0777 | S_ISGID));
        }
        sync();
    }
    return f;
}

std::optional<struct stat> Folder::status(const QString& name) const
{
    struct stat st {
    };
    // Any failure gives nothing, not just ENOENT, so a false from holds does not tell the reason.
    if (::fstatat(m_fd, encoded(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return st;
}

QStringList Folder::names() const
{
    QStringList out;
    // A description of its own, so that listing moves no shared position.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        raise(errno, m_path);
    DIR* dir = ::fdopendir(fd);
    // Once fdopendir succeeds, the stream owns fd and closedir closes it; only on failure must it
    // be closed by hand.
    if (!dir) {
        const int error = errno;
        ::close(fd);
        raise(error, m_path);
    }
    while (const dirent* e = ::readdir(dir)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n != QLatin1String(".") && n != QLatin1String(".."))
            out.append(n);
    }
    ::closedir(dir);
    return out;
}

File Folder::openForReading(const QString& name) const
{
    // Not blocking: a FIFO under the name would hold the open for good.
    const int fd = ::openat(m_fd, encoded(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        raise(errno, pathOf(name));
    // From here f owns the descriptor, so each raise below closes it.
    File f(fd, pathOf(name));
    if (!S_ISREG(f.status().st_mode))
        raise(notRegularFile, pathOf(name));
    // O_NONBLOCK was needed only for the open; the other flags are kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        raise(errno, pathOf(name));
    stepTaken(*this, name);
    return f;
}

File Folder::create(const QString& name, mode_t mode) const
{
    // The file starts as 0600, so nobody else can open it before its group and mode are set. The
    // final mode comes from fchmod, which the umask does not affect.
    const int fd =
        ::openat(m_fd, encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        raise(errno, pathOf(name));
    File f(fd, pathOf(name));
    // On the descriptor: whatever the name leads to by now, these reach
    // the file this process made and no other.
    struct stat here {
    };
    if (::fstat(m_fd, &here) == 0 && f.status().st_gid != here.st_gid)
        (void)::fchown(fd, static_cast<uid_t>(-1), here.st_gid); // refused: the own group stays
    if (::fchmod(fd, mode & 0777) != 0) {
        // Saved first, because unlinkat may overwrite errno.
        const int error = errno;
        ::unlinkat(m_fd, encoded(name).constData(), 0);
        raise(error, pathOf(name));
    }
    stepTaken(*this, name);
    return f;
}

File Folder::createTemporary(const QString& destination, const char* tag, mode_t mode, QString& name) const
{
    for (int attempt = 0;; ++attempt) {
        name = temporaryName(destination, tag);
        try {
            return create(name, mode);
        } catch (const Error& e) {
            // Only a taken name is worth another try. Attempts run from 0 to 8, so the ninth
            // EEXIST goes to the caller, as does any other error at once.
            if (e.code() != EEXIST || attempt == 8)
                throw;
        }
    }
}

mode_t Folder::fileMode() const
{
    struct stat st {
    };
    if (::fstat(m_fd, &st) != 0)
        raise(errno, m_path);
    // A folder with 02775 gives 0664: the execute and set-group-id bits fall away.
    return st.st_mode & 0666;
}

void Folder::remove(const QString& name) const
{
    fileEvent(FileEvent::Delete, pathOf(name));
    // With flags 0 this removes files and links, but not folders.
    if (::unlinkat(m_fd, encoded(name).constData(), 0) != 0)
        raise(errno, pathOf(name));
    stepTaken(*this, name);
}

void Folder::rename(const QString& name, const Folder& to, const QString& toName, Replace replace) const
{
    fileEvent(FileEvent::Rename, to.pathOf(toName));
    const QByteArray from = encoded(name);
    const QByteArray dest = encoded(toName);
    int rc =
        ::renameat2(m_fd, from.constData(), to.m_fd, dest.constData(), replace == Replace::No ? RENAME_NOREPLACE : 0);
    int error = rc == 0 ? 0 : errno;
    // Only errors that mean the flag is not supported lead to the fallback; a real EEXIST is
    // reported as it is.
    if (rc != 0 && replace == Replace::No && (error == EINVAL || error == ENOSYS || error == ENOTSUP)) {
        // A file system without RENAME_NOREPLACE: a hard link fails on an
        // existing name just as well, and the old name goes after it.
        rc = ::linkat(m_fd, from.constData(), to.m_fd, dest.constData(), 0);
        error = rc == 0 ? 0 : errno;
        // Between the link and this unlink the file has both names. If the old one cannot go, the
        // new one is taken back, so that a failed rename leaves the file where it was.
        if (rc == 0 && ::unlinkat(m_fd, from.constData(), 0) != 0) {
            error = errno;
            ::unlinkat(to.m_fd, dest.constData(), 0);
            rc = -1;
        }
    } else if (rc != 0 && replace == Replace::Yes && (error == EINVAL || error == ENOSYS)) {
        // Plain renameat replaces an existing target anyway, which is what Replace::Yes asks for.
        rc = ::renameat(m_fd, from.constData(), to.m_fd, dest.constData());
        error = rc == 0 ? 0 : errno;
    }
    if (rc != 0) {
        // A target folder with entries in it may be reported as ENOTEMPTY; callers get EEXIST for
        // both. That error names the target, the others the source.
        if (error == ENOTEMPTY)
            error = EEXIST;
        raise(error, error == EEXIST ? to.pathOf(toName) : pathOf(name));
    }
    stepTaken(to, toName);
}

void Folder::sync() const
{
    fileEvent(FileEvent::SyncedFolder, m_path);
    int rc;
    do {
        rc = ::fsync(m_fd);
    } while (rc != 0 && errno == EINTR);
    // Some file systems cannot sync a folder at all; that is no failure.
    if (rc != 0 && errno != EINVAL && errno != EROFS)
        raise(errno, m_path);
}

// ---- copy -------------------------------------------------------------------

QString copyInto(const Folder& from, const QString& name, const Folder& to, const QString& destination, mode_t mode)
{
    // Opened first, so that a missing or irregular source fails before a temporary file is made.
    File in = from.openForReading(name);
    QString temporary;
    File out = to.createTemporary(destination, tagCopy, mode ? mode : to.fileMode(), temporary);
    try {
        char buffer[1 << 16];
        // Reads up to 65536 bytes at a time: 70000 bytes take at least two reads, and the 0 after
        // them ends the loop.
        while (const std::size_t n = in.read(buffer, sizeof buffer))
            out.write(buffer, n);
        // The data must be on disk before a caller renames the file, or a power cut could leave
        // the final name on incomplete contents. The close is explicit because the destructor
        // would swallow its error.
        out.sync();
        out.close();
    } catch (...) {
        // Closes the file without raising. The unlink is called directly, not through remove, so
        // that no observer or hook can throw in place of the error being passed on.
        out = File();
        ::unlinkat(to.fd(), encoded(temporary).constData(), 0);
        throw;
    }
    return temporary;
}

void copy(const Folder& from, const QString& name, const Folder& to, const QString& toName, Replace replace,
          mode_t mode)
{
    const QString temporary = copyInto(from, name, to, toName, mode);
    try {
        // Both names are in the same folder, so the rename stays within one file system and the
        // target changes in one step.
        to.rename(temporary, to, toName, replace);
    } catch (...) {
        ::unlinkat(to.fd(), encoded(temporary).constData(), 0);
        throw;
    }
    // Outside the try block: if this sync fails, the caller gets the error but the file keeps its
    // new name.
    to.sync();
}

} // namespace files
