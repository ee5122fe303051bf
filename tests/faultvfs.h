// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A layer under SQLite for tests: an SQLite VFS that wraps the default one
// and becomes the default, so that every connection the program opens goes
// through it. A test can make writes fail as a full disk does.
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <string>

namespace testutil
{

class FaultVfs
{
public:
    // Registers the layer once, as the default VFS.
    static void install()
    {
        static bool done = false;
        if (done)
            return;
        done = true;
        real() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& v = vfs();
        v = *real();
        v.zName = "viikkari-testikerros";
        v.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
        v.xOpen = &open;
        v.xDelete = &remove;
        v.pNext = nullptr;
        sqlite3_vfs_register(&v, 1);
    }

    // While set, every write to a database, journal or WAL file fails with
    // SQLITE_FULL, as on a full disk; reads go on.
    static bool& diskFull()
    {
        static bool full = false;
        return full;
    }

    // The disk is full from the write after the next `after` writes on.
    struct Full {
        explicit Full(int after = 0) { writesLeft() = after; }
        ~Full()
        {
            writesLeft() = -1;
            diskFull() = false;
        }
    };
    static int& writesLeft()
    {
        static int left = -1;
        return left;
    }

    // What goes to the disk, for a test that records it: a write, a change
    // of size or a sync of a file, or a file deleted (with the folder synced
    // when dirSync). A result other than SQLITE_OK fails the operation
    // without doing it. The path is empty for SQLite's temporary files.
    enum class Op { Write, Truncate, Sync, Delete, DeleteSynced };
    using Hook = std::function<int(Op op, const std::string& path)>;
    static Hook& hook()
    {
        static Hook h;
        return h;
    }

private:
    struct File {
        sqlite3_file base;
        std::string* path;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static int ask(Op op, sqlite3_file* f)
    {
        return hook() ? hook()(op, *reinterpret_cast<File*>(f)->path) : SQLITE_OK;
    }

    static sqlite3_vfs*& real()
    {
        static sqlite3_vfs* r = nullptr;
        return r;
    }
    static sqlite3_vfs& vfs()
    {
        static sqlite3_vfs v{};
        return v;
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

    static int close(sqlite3_file* f)
    {
        delete reinterpret_cast<File*>(f)->path;
        reinterpret_cast<File*>(f)->path = nullptr;
        return inner(f)->pMethods->xClose(inner(f));
    }
    static int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
    {
        return inner(f)->pMethods->xRead(inner(f), b, n, o);
    }
    static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
    {
        if (writesLeft() == 0)
            diskFull() = true;
        else if (writesLeft() > 0)
            --writesLeft();
        if (diskFull())
            return SQLITE_FULL;
        if (const int rc = ask(Op::Write, f))
            return rc;
        return inner(f)->pMethods->xWrite(inner(f), b, n, o);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 n)
    {
        if (const int rc = ask(Op::Truncate, f))
            return rc;
        return inner(f)->pMethods->xTruncate(inner(f), n);
    }
    static int sync(sqlite3_file* f, int flags)
    {
        if (const int rc = ask(Op::Sync, f))
            return rc;
        return inner(f)->pMethods->xSync(inner(f), flags);
    }
    static int remove(sqlite3_vfs*, const char* name, int dirSync)
    {
        if (hook()) {
            if (const int rc = hook()(dirSync ? Op::DeleteSynced : Op::Delete, name ? name : ""))
                return rc;
        }
        return real()->xDelete(real(), name, dirSync);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* n) { return inner(f)->pMethods->xFileSize(inner(f), n); }
    static int lock(sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
    static int unlock(sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
    static int checkLock(sqlite3_file* f, int* r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
    static int control(sqlite3_file* f, int op, void* a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); }
    static int sectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
    static int deviceChars(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
    static int shmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p)
    {
        return inner(f)->pMethods->xShmMap(inner(f), i, sz, e, p);
    }
    static int shmLock(sqlite3_file* f, int o, int n, int fl)
    {
        return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
    }
    static void shmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
    static int shmUnmap(sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); }
    // No memory-mapped pages: every write goes through write() above.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** p)
    {
        *p = nullptr;
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p)
    {
        return inner(f)->pMethods->xUnfetch(inner(f), o, p);
    }

    static const sqlite3_io_methods* methods()
    {
        static const sqlite3_io_methods m = {3,           &close,      &read,        &write,  &truncate,
                                             &sync,       &fileSize,   &lock,        &unlock, &checkLock,
                                             &control,    &sectorSize, &deviceChars, &shmMap, &shmLock,
                                             &shmBarrier, &shmUnmap,   &fetch,       &unfetch};
        return &m;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        std::memset(file, 0, sizeof(File));
        const int rc = real()->xOpen(real(), name, file->real(), flags, outFlags);
        file->path = new std::string(name ? name : "");
        // Without methods of its own the inner file was not opened, and
        // SQLite calls no method of this one either.
        file->base.pMethods = file->real()->pMethods ? methods() : nullptr;
        if (!file->base.pMethods) {
            delete file->path;
            file->path = nullptr;
        }
        return rc;
    }
};

} // namespace testutil
