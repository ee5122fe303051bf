// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Internal to the store: one SQLite connection with its schema knowledge.
#include "engine.h"

#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace store
{

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct DbDeleter {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbDeleter>;

// Case folding used for every name lookup: ä/Ä and ö/Ö fold together too.
QString foldName(const QString& name);
// A name quoted as an SQL identifier.
QString quoteIdent(const QString& name);
// Where the keyword SELECT that begins a query (after any blanks, in any
// case) ends; -1 when the text does not begin with it.
qsizetype selectEnd(QStringView sql);
// Whether the text is a query: SELECT as a word of its own at its start.
bool isSelect(QStringView sql);

// The parts of a query over one table that a row set reads: where its
// columns begin and the table's name as written, quoted or not. The name is
// the first that follows FROM (in any case, blanks around it) after the
// columns: a quoted name (doubled quotes inside) or a run up to a blank,
// ';', ',', '(' or ')'. None when the query is no such SELECT.
struct SelectParts {
    qsizetype columns = 0;
    QStringView table;
};
std::optional<SelectParts> selectParts(QStringView sql);

// The length of a text type as SQLite keeps its declaration (trimmed, upper
// case): VARCHAR, TEXT or CHAR, with "(n)" after it (blanks allowed inside)
// or without (255). None for any other type.
std::optional<int> textLength(QStringView declaration);

// The locale that a database file names, ";LANGID=0x040B;CP=1252;COUNTRY=358"
// (the id's letters in upper case here); one line feed may end it. None when the text is not of that form.
struct Locale {
    QString langId;
    QString codePage;
    QString country;
};
std::optional<Locale> readLocale(QStringView text);

// Turns a failed SQLite result into the store's error.
[[noreturn]] void throwSqlite(sqlite3* db, int rc, const QString& context = QString());

struct TableInfo {
    QString name; // as stored in the schema
    std::vector<FieldInfo> fields;
    // The name under which the row identity is read: _rowid_, rowid or oid,
    // whichever no column of the table shadows.
    QString rowid;
    int fieldIndex(const QString& name) const; // -1 when absent
};

// The row identity's name for a table with these fields; empty when columns
// shadow all three of its names.
QString rowidName(const std::vector<FieldInfo>& fields);

struct IndexInfo {
    QString name;
    std::vector<int> columns; // positions in the table's fields, each a valid one
};

class Connection
{
public:
    // A snapshot reads the file as it stands, taking no lock and ignoring any
    // journal or log: only for a file at rest that nothing writes meanwhile.
    Connection(const QString& path, bool readOnly = false, bool snapshot = false);

    // The longest value, in bytes, that a snapshot reads.
    static constexpr int snapshotValueLimit = 64 * 1024;
    ~Connection();

    sqlite3* db() const { return m_db.get(); }
    const QString& path() const { return m_path; }
    bool isOpen() const { return static_cast<bool>(m_db); }
    void close();
    void ensureOpen() const;

    Stmt prepare(const QString& sql) const;
    // A statement kept prepared until the connection closes, one per text.
    // The caller resets it as soon as it has read its row, so that no read
    // stays open between calls.
    sqlite3_stmt* cached(const QString& sql);
    void exec(const QString& sql) const; // statements without results
    // Steps a statement; true for a row, false when done; throws on failure.
    bool step(sqlite3_stmt* s) const;

    const TableInfo& table(const QString& name); // errObjectNotFound
    // errItemNotFound, also for an index whose columns are not all fields of
    // the table (an expression, the row identity).
    IndexInfo index(const TableInfo& table, const QString& name);
    std::optional<QString> tableName(const QString& name); // resolved name, if any

private:
    QString m_path;
    DbHandle m_db;
    QHash<QString, std::shared_ptr<TableInfo>> m_tables; // by folded name; entries never move
    std::unordered_map<QString, Stmt> m_statements;      // after m_db: finalized before it closes
};

// Resets a statement when it leaves scope, also when reading it throws.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() { sqlite3_reset(s); }
};

void bindValue(sqlite3_stmt* s, int pos, const QVariant& v);
QVariant columnValue(sqlite3_stmt* s, int col, const FieldInfo* field);

} // namespace store
