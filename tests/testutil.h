#pragma once
// Helpers shared by the tests: a fresh database made from the checked-in
// schema, and reads through a separate SQLite connection.
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtTest>

#include <stdexcept>
#include <vector>

namespace testutil {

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

inline QString scalar(const QString& path, const QString& query)
{
    const auto r = rows(path, query);
    return r.empty() || r[0].isEmpty() ? QString() : r[0][0];
}

} // namespace testutil
