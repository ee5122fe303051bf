// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files in a folder that others may write. A shared data folder is writable
// by every pupil of the group, without the sticky bit: any of them may
// rename, replace or plant entries in it while another pupil's program runs.
// So every operation here is made relative to a descriptor of its folder,
// which is opened once and never through a link, and nothing in a folder is
// followed:
//  - a folder is opened with O_DIRECTORY | O_NOFOLLOW and checked with fstat;
//  - a file is read only when it is a regular file (checked on the open
//    descriptor; a FIFO never blocks the open);
//  - a file is written only when this process made it itself, with
//    O_CREAT | O_EXCL | O_NOFOLLOW under a name nobody could guess, and its
//    group and permission bits are given on that descriptor, never by name;
//  - entries are renamed, removed and made with renameat2, unlinkat and
//    mkdirat relative to the folder.
// Whatever a second program does meanwhile, nothing outside the folder is
// ever changed.
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace files
{

// An error number of our own beside the system's: the entry is no regular
// file (a FIFO, a device, a folder where a file was expected).
inline constexpr int notRegularFile = 0x10000;

// The reason for a system error number in Finnish ("käyttöoikeus puuttuu",
// "levy on täynnä", ...): the one table of the program.
QString reason(int error);

// A failed operation: the system's error number and the path concerned.
class Error : public std::exception
{
public:
    Error(int code, QString path);
    int code() const noexcept { return m_code; }
    const QString& path() const noexcept { return m_path; }
    // "reason: path"
    QString text() const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_code;
    QString m_path;
    std::string m_what;
};

// An open descriptor and the path it was opened at, closed when the object
// goes: what a file and a folder share.
class Descriptor
{
public:
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const QString& path() const { return m_path; }

protected:
    Descriptor() = default;
    Descriptor(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    Descriptor(Descriptor&& o) noexcept;
    Descriptor& operator=(Descriptor&& o) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int m_fd = -1;
    QString m_path;
};

// An open file.
class File : public Descriptor
{
public:
    File() = default;
    File(int fd, QString path) : Descriptor(fd, std::move(path)) {}

    struct stat status() const;
    // Reads up to size bytes; 0 at the end.
    std::size_t read(char* buffer, std::size_t size);
    // Writes all of it.
    void write(const char* data, std::size_t size);
    void sync();
    // Closes, reporting what the close reports.
    void close();
};

enum class Replace { No, Yes };

// An open folder.
class Folder : public Descriptor
{
public:
    Folder() = default;

    // The folder at path; its last part must not be a link (a path already
    // resolved to its real folder has none). ENOTDIR when it is no folder.
    static Folder open(const QString& path);
    // The folder of a path and the name of its last part: "/a/b/c" gives
    // the folder /a/b and "c".
    static std::pair<Folder, QString> openParentOf(const QString& path);

    QString pathOf(const QString& name) const;

    // A folder in this one, never through a link.
    Folder openFolder(const QString& name) const;
    // The same, made first when it is not there. A folder made here gets
    // this folder's permission bits (set-group-id included) and, where the
    // process may give it, this folder's group: the group of a shared data
    // folder keeps working in it. This folder is synced after the making.
    Folder makeFolder(const QString& name) const;

    // The entry's own status (a link is not followed); nothing when absent.
    std::optional<struct stat> status(const QString& name) const;
    bool holds(const QString& name) const { return status(name).has_value(); }
    // The names of the entries, without . and ..
    QStringList names() const;

    // Opens a regular file for reading.
    File openForReading(const QString& name) const;
    // Makes a new file (never an existing name), with the permission bits
    // and this folder's group given on its descriptor.
    File create(const QString& name, mode_t mode) const;
    // Makes a new file under a fresh temporary name for destination (see
    // names.h) and tells the name.
    File createTemporary(const QString& destination, const char* tag, mode_t mode, QString& name) const;
    // The permission bits that a file in this folder gets: read and write
    // for each of owner, group and others that may read and write the
    // folder.
    mode_t fileMode() const;

    // ENOENT when absent.
    void remove(const QString& name) const;
    // Renames an entry of this folder to toName in to (which may be this
    // folder). Replace::No never replaces an existing entry (EEXIST).
    void rename(const QString& name, const Folder& to, const QString& toName, Replace replace) const;
    // Makes the folder's entries durable. A file system that cannot sync a
    // folder is no failure.
    void sync() const;

private:
    Folder(int fd, QString path) : Descriptor(fd, std::move(path)) {}
};

// Copies the regular file name of from into the folder to under a fresh
// temporary name for destination (names.h), written and synced, and returns
// that name; a failure leaves no copy behind. The copy gets mode (to's file
// mode when 0) and to's group.
QString copyInto(const Folder& from, const QString& name, const Folder& to, const QString& destination,
                 mode_t mode = 0);

// Copies the regular file name of from to toName in to: written and synced
// under a temporary name, then renamed into place (over an existing file
// with Replace::Yes) and the folder synced, so that toName is never half
// written. The copy gets mode (to's file mode when 0) and to's group.
void copy(const Folder& from, const QString& name, const Folder& to, const QString& toName, Replace replace,
          mode_t mode = 0);

// For a test that races the operations: called after every step that
// looked at or made a name in a folder (with an empty name after a folder
// was opened), where a second program would act. Nothing in the program
// sets it.
using StepHook = std::function<void(const Folder& folder, const QString& name)>;
void setStepHook(StepHook hook);

} // namespace files
