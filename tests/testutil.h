// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the tests: a fresh database made from the checked-in
// schema, and reads through a separate SQLite connection.
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <stdexcept>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace testutil
{

inline QString schemaText()
{
    QFile f(QStringLiteral(VIIKKARI_SOURCE_DIR "/src/store/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema.sql not readable");
    return QString::fromUtf8(f.readAll());
}

// Runs SQL on the file with a connection of its own (creating the file).
inline void sql(const QString& path, const QString& text)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_busy_timeout(db, 3000);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, &err);
    const QString msg = err ? QString::fromUtf8(err) : QString();
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(("sql failed: " + msg + " in " + text).toStdString());
}

inline void makeDatabase(const QString& path)
{
    sql(path, schemaText());
}

// All rows of a query, each cell as text ("NULL" for Null), read with a
// separate connection.
inline std::vector<QStringList> rows(const QString& path, const QString& query)
{
    // A read-only reader of a WAL-mode file makes the log and its index
    // beside it and cannot remove them: what it made goes when it is done,
    // so that the folder stays as the program left it.
    const QByteArray wal = (path + QStringLiteral("-wal")).toLocal8Bit();
    const QByteArray shm = (path + QStringLiteral("-shm")).toLocal8Bit();
    const bool hadWal = ::access(wal.constData(), F_OK) == 0;
    const bool hadShm = ::access(shm.constData(), F_OK) == 0;
    struct Tidy {
        const QByteArray& wal;
        const QByteArray& shm;
        bool hadWal, hadShm;
        ~Tidy()
        {
            struct stat st {
            };
            if (!hadWal && ::stat(wal.constData(), &st) == 0 && st.st_size == 0)
                ::unlink(wal.constData());
            if (!hadShm && ::access(wal.constData(), F_OK) != 0)
                ::unlink(shm.constData());
        }
    } tidy{wal, shm, hadWal, hadShm};
    sqlite3* db = nullptr;
    std::vector<QStringList> out;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    sqlite3_busy_timeout(db, 3000);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, query.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        const std::string m = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("prepare failed: " + m);
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList r;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            r << (sqlite3_column_type(s, c) == SQLITE_NULL
                      ? QStringLiteral("NULL")
                      : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))));
        out.push_back(r);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Damage that a copy carries along: the first two cells of the table's root
// page (a leaf while the table is small) swap places, so that its rowids are
// out of order. Every row still reads; only an integrity check notices.
inline void swapFirstCells(const QString& path, const QString& table)
{
    const int root = rows(path, QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = '%1'").arg(table))
                         .at(0)
                         .at(0)
                         .toInt();
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        throw std::runtime_error("cannot open " + path.toStdString());
    QByteArray head = f.read(100);
    const int pageSize =
        (quint8(head[16]) << 8 | quint8(head[17])) == 1 ? 65536 : (quint8(head[16]) << 8 | quint8(head[17]));
    const qint64 page = qint64(root - 1) * pageSize + (root == 1 ? 100 : 0);
    f.seek(page);
    QByteArray hdr = f.read(12);
    if (hdr[0] != 13 || (quint8(hdr[3]) << 8 | quint8(hdr[4])) < 2)
        throw std::runtime_error("the table's root is no leaf with two cells");
    f.seek(page + 8);
    const QByteArray cells = f.read(4);
    f.seek(page + 8);
    f.write(cells.mid(2, 2) + cells.left(2));
}

inline QString scalar(const QString& path, const QString& query)
{
    const auto r = rows(path, query);
    return r.empty() || r[0].isEmpty() ? QString() : r[0][0];
}

// The collating order that compaction recorded in a file, read from the
// engine's own properties table (empty when none was recorded).
inline QString collatingOrder(const QString& path)
{
    return scalar(path, QStringLiteral("SELECT value FROM engine_properties WHERE key = 'LANGID'"));
}

} // namespace testutil
