// SPDX-License-Identifier: GPL-3.0-or-later
#include "connection.h"
#include "durability.h"
#include "files/files.h"
#include "files/names.h"
#include "store/tekstit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace store
{

namespace
{

const QString queriesTable = QStringLiteral("engine_queries");
const QString propertiesTable = QStringLiteral("engine_properties");

// A failed file operation of the compaction, as the store reports it.
[[noreturn]] void raiseFile(const files::Error& e)
{
    if (e.code() == EEXIST)
        throw Error(errDestinationExists, store::Tekstit::tr("Tiedosto %1 on jo olemassa.").arg(e.path()));
    throw Error(errWriteFailure, store::Tekstit::tr("Levyn käyttö epäonnistui: %1").arg(e.text()));
}

Locale parseLocale(const QString& text)
{
    std::optional<Locale> locale = readLocale(text);
    if (!locale)
        throw Error(errBadLocale, store::Tekstit::tr("Virheellinen kieliasetus: %1").arg(text));
    return *std::move(locale);
}

// The program's own dialect: "DELETE kId FROM Tunnit WHERE ..." names a field
// after DELETE, which limits nothing.
QString translateDialect(const QString& sql)
{
    static const QRegularExpression del(QStringLiteral("^\\s*DELETE\\s+(?!FROM\\b)[^;]*?\\s+FROM\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    const auto m = del.match(out);
    if (m.hasMatch())
        out.replace(0, m.capturedLength(), QStringLiteral("DELETE FROM "));
    return out;
}

// The one action query the program stores: "DELETE kId FROM Tunnit WHERE
// kId=3;", as the program writes it (single blanks, the semicolon, the id in
// plain decimal within 32 bits). The field after DELETE limits nothing. The
// names are matched folded; the statement that runs is the store's own.
struct UserDeletion {
    qint32 kid = 0;
};

std::optional<UserDeletion> recogniseDeletion(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("^DELETE (\\w+) FROM (\\w+) WHERE (\\w+)=(-?[0-9]{1,10});\\z"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch() || foldName(m.captured(1)) != QLatin1String("kid") ||
        foldName(m.captured(2)) != QLatin1String("tunnit") || foldName(m.captured(3)) != QLatin1String("kid"))
        return std::nullopt;
    bool ok = false;
    const qint64 n = m.captured(4).toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max() ||
        QString::number(n) != m.captured(4))
        return std::nullopt;
    return UserDeletion{static_cast<qint32>(n)};
}

} // namespace

// ---------------------------------------------------------------------------

Database::Database(std::shared_ptr<Connection> c) : m_conn(std::move(c)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

const QString& Database::path() const
{
    return m_conn->path();
}

bool Database::isOpen() const
{
    return m_conn && m_conn->isOpen();
}

Recordset Database::openRecordset(const QString& source, int kind)
{
    return openRecordsetOn(m_conn, source, kind);
}

namespace
{

struct StoredQuery {
    qint64 rowid = 0;
    QString name;
    QString sql; // empty when the row's text is no text
};

QString textColumn(sqlite3_stmt* s, int col)
{
    if (sqlite3_column_type(s, col) != SQLITE_TEXT)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
}

// Every stored query whose name folds to the same as name, oldest first. A
// row whose name is not text (a BLOB, a number, Null) is no query: it is
// neither found nor run, and the check before the backup reports it.
std::vector<StoredQuery> findQueries(Connection& c, const QString& name)
{
    std::vector<StoredQuery> found;
    if (!c.tableName(queriesTable))
        return found;
    const QString rowid = c.table(queriesTable).rowid;
    const QString folded = foldName(name);
    Stmt s = c.prepare(QStringLiteral("SELECT %1, name, sql FROM %2 WHERE typeof(name) = 'text' ORDER BY %1")
                           .arg(rowid, queriesTable));
    while (c.step(s.get())) {
        const QString n = textColumn(s.get(), 1);
        if (foldName(n) == folded)
            found.push_back({sqlite3_column_int64(s.get(), 0), n, textColumn(s.get(), 2)});
    }
    return found;
}

bool hasColumn(Connection& c, const QString& table, const QString& column)
{
    Stmt s = c.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    bindValue(s.get(), 1, table);
    while (c.step(s.get()))
        if (foldName(textColumn(s.get(), 0)) == foldName(column))
            return true;
    return false;
}

// The engine's table of stored queries keeps each name once, by its folded
// form: the column folded holds it under a unique index. A table written
// before that column existed gets it here, a later row whose name folds the
// same as an earlier one's going away.
void prepareQueriesTable(Connection& c)
{
    if (!c.tableName(queriesTable)) {
        c.exec(
            QStringLiteral("CREATE TABLE %1 (name TEXT NOT NULL, sql TEXT NOT NULL, folded TEXT)").arg(queriesTable));
    } else if (!hasColumn(c, queriesTable, QStringLiteral("folded"))) {
        c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN folded TEXT").arg(queriesTable));
        const QString rowid = c.table(queriesTable).rowid;
        std::vector<std::pair<qint64, QString>> named;
        {
            Stmt s = c.prepare(QStringLiteral("SELECT %1, name FROM %2 WHERE typeof(name) = 'text' ORDER BY %1")
                                   .arg(rowid, queriesTable));
            while (c.step(s.get()))
                named.emplace_back(sqlite3_column_int64(s.get(), 0), foldName(textColumn(s.get(), 1)));
        }
        QSet<QString> seen;
        Stmt set = c.prepare(QStringLiteral("UPDATE %1 SET folded = ? WHERE %2 = ?").arg(queriesTable, rowid));
        Stmt drop = c.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(queriesTable, rowid));
        for (const auto& [id, folded] : named) {
            sqlite3_stmt* s = seen.contains(folded) ? drop.get() : set.get();
            int pos = 1;
            if (s == set.get())
                bindValue(s, pos++, folded);
            sqlite3_bind_int64(s, pos, id);
            c.step(s);
            sqlite3_reset(s);
            seen.insert(folded);
        }
    }
    c.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS engine_queries_folded ON %1 (folded)").arg(queriesTable));
}

// Runs a whole change or none of it.
template <typename F>
void inTransaction(Connection& c, F&& f)
{
    c.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        f();
        c.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(c.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace

void Database::deleteQueryDef(const QString& name)
{
    m_conn->ensureOpen();
    const auto found = findQueries(*m_conn, name);
    if (found.empty())
        throw Error(errQueryNotFound, store::Tekstit::tr("Kyselyä '%1' ei löydy.").arg(name));
    const QString rowid = m_conn->table(queriesTable).rowid;
    inTransaction(*m_conn, [&] {
        Stmt s = m_conn->prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(queriesTable, rowid));
        for (const auto& q : found) {
            sqlite3_bind_int64(s.get(), 1, q.rowid);
            m_conn->step(s.get());
            sqlite3_reset(s.get());
        }
    });
}

void Database::createQueryDef(const QString& name, const QString& sql)
{
    m_conn->ensureOpen();
    if (name.trimmed().isEmpty())
        throw Error(errNotSupported, store::Tekstit::tr("Kyselyllä täytyy olla nimi."));
    if (!findQueries(*m_conn, name).empty())
        throw Error(errQueryExists, store::Tekstit::tr("Kysely '%1' on jo olemassa.").arg(name));
    inTransaction(*m_conn, [&] {
        prepareQueriesTable(*m_conn);
        // No query bears the name: a row that claims its folded form all the
        // same (one whose name is no text) gives way.
        Stmt d = m_conn->prepare(QStringLiteral("DELETE FROM %1 WHERE folded = ?").arg(queriesTable));
        bindValue(d.get(), 1, foldName(name));
        m_conn->step(d.get());
        Stmt s =
            m_conn->prepare(QStringLiteral("INSERT INTO %1 (name, sql, folded) VALUES (?, ?, ?)").arg(queriesTable));
        bindValue(s.get(), 1, name);
        bindValue(s.get(), 2, sql);
        bindValue(s.get(), 3, foldName(name));
        m_conn->step(s.get());
    });
}

QString Database::queryDefSql(const QString& name) const
{
    m_conn->ensureOpen();
    const auto found = findQueries(*m_conn, name);
    if (found.empty())
        throw Error(errQueryNotFound, store::Tekstit::tr("Kyselyä '%1' ei löydy.").arg(name));
    return found.front().sql;
}

void Database::executeQueryDef(const QString& name)
{
    // The text comes from the file, which anybody may have written: it is
    // recognised, never run as it stands.
    const auto deletion = recogniseDeletion(queryDefSql(name));
    if (!deletion)
        throw Error(errNotSupported,
                    store::Tekstit::tr("Kysely '%1' ei ole ohjelman oma käyttäjän tuntien poisto, eikä sitä "
                                       "suoriteta.")
                        .arg(name));
    deleteUserLessons(deletion->kid);
}

void Database::deleteUserLessons(qint32 kid)
{
    m_conn->ensureOpen();
    const TableInfo& t = m_conn->table(QStringLiteral("tunnit"));
    const int field = t.fieldIndex(QStringLiteral("kid"));
    if (field < 0)
        throw Error(errItemNotFound, store::Tekstit::tr("Kenttää 'kid' ei löydy."));
    Stmt s = m_conn->prepare(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdent(t.name), quoteIdent(t.fields[field].name)));
    sqlite3_bind_int64(s.get(), 1, kid);
    m_conn->step(s.get());
}

void Database::execute(const QString& sql)
{
    m_conn->ensureOpen();
    const QByteArray utf8 = translateDialect(sql).toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_conn->db(), utf8.constData(), static_cast<int>(utf8.size()), &raw, &tail);
    Stmt s(raw);
    if (rc != SQLITE_OK)
        throwSqlite(m_conn->db(), rc);
    if (!s)
        throw Error(errNotSupported, store::Tekstit::tr("Kysely on tyhjä."));
    for (const char* p = tail; p && *p; ++p)
        if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p)))
            throw Error(errNotSupported, store::Tekstit::tr("Kyselyssä saa olla vain yksi lause."));
    if (sqlite3_stmt_readonly(s.get()) || sqlite3_column_count(s.get()) > 0)
        throw Error(errNotSupported, store::Tekstit::tr("Vain toimintakyselyn voi suorittaa."));
    while (m_conn->step(s.get())) {
    }
}

void Database::beginTrans()
{
    m_conn->ensureOpen();
    m_conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::commitTrans()
{
    m_conn->ensureOpen();
    m_conn->exec(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    m_conn->ensureOpen();
    if (!sqlite3_get_autocommit(m_conn->db()))
        m_conn->exec(QStringLiteral("ROLLBACK"));
}

void Database::close()
{
    if (m_conn)
        m_conn->close();
}

// ---------------------------------------------------------------------------

static void openForWork(Connection& c)
{
    // WAL with full sync: every save is on disk when it returns, and a week's
    // fourteen saves stay quick.
    c.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    c.exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

Database Workspace::openDatabase(const QString& path)
{
    auto conn = std::make_shared<Connection>(path);
    openForWork(*conn);
    return Database(std::move(conn));
}

namespace
{

// The maintenance connections read every page once, in order: a small page
// cache does them no harm and keeps the start-up's memory down. The check and
// the copy run side by side, three connections with a cache each; 64 KiB
// holds the inner pages of the tree being walked (at 10,000 and 50,000 users
// the maintenance took as long with 64 KiB as with 256).
const QString maintenanceCache = QStringLiteral("PRAGMA cache_size = -64");

// The check walks each tree once, beside the copy, and is done in about half
// the copy's time at every size: a cache of a few pages costs it no time that
// the start waits for, and keeps its pages off the heap while the copy's are
// there too (a few pages less for the copy made the maintenance 6-10 % slower
// at 10,000 and 50,000 users, so the copy keeps its 64 KiB).
const QString checkCache = QStringLiteral("PRAGMA cache_size = -16");

void checkDestinationFolder(const QString& destination)
{
    const QFileInfo dest(destination);
    if (!dest.dir().exists())
        throw Error(errWriteFailure, store::Tekstit::tr("Kansiota %1 ei ole.").arg(dest.absolutePath()));
}

// The engine's table of stored queries is the store's own, so a copy gets it
// written afresh: the rows the store itself writes (a name and a text, both
// text), each folded name once, the oldest kept. Whatever else another tool
// put there (a row named by a BLOB, a column that shadows the row identity,
// an index on an expression, a trigger) stays in the file the copy is made
// from, which is kept among the backups, and never reaches the file that
// the program works on: the users' data is not refused for it.
void mendQueriesTable(Connection& c)
{
    const std::optional<QString> named = c.tableName(queriesTable);
    if (!named)
        return;
    const QString quoted =
        QLatin1Char('"') + QString(*named).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    std::vector<std::pair<QString, QString>> kept;
    {
        QSet<QString> seen;
        // NOT INDEXED: the table's own order, which is the order of writing,
        // whatever index was put on it.
        std::optional<Stmt> read;
        try {
            read.emplace(c.prepare(QStringLiteral("SELECT name, sql FROM %1 NOT INDEXED").arg(quoted)));
        } catch (const Error&) {
            // No columns of those names: no query of the store's is there.
        }
        while (read && c.step(read->get())) {
            sqlite3_stmt* s = read->get();
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_TEXT)
                continue;
            const QString name = textColumn(s, 0);
            const QString folded = foldName(name);
            if (seen.contains(folded))
                continue;
            seen.insert(folded);
            kept.emplace_back(name, textColumn(s, 1));
        }
    }
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoted));
    prepareQueriesTable(c);
    Stmt add = c.prepare(QStringLiteral("INSERT INTO %1 (name, sql, folded) VALUES (?, ?, ?)").arg(queriesTable));
    for (const auto& [name, sql] : kept) {
        bindValue(add.get(), 1, name);
        bindValue(add.get(), 2, sql);
        bindValue(add.get(), 3, foldName(name));
        c.step(add.get());
        sqlite3_reset(add.get());
    }
}

// Writes the compacted copy of source to the copy that this process made,
// a private file that nothing else opens: the engine does not sync it as it
// writes, the properties go in with the journal in memory, and the copy is
// put in WAL mode before it is synced, so that opening it for work switches
// nothing. Then one fsync, on the copy's own descriptor.
// The source connection is left open in src for the caller to close.
void writeCopy(const QString& source, Compaction& copy, const Locale& loc, std::optional<Connection>& src)
{
    {
        src.emplace(source);
        src->exec(maintenanceCache);
        // VACUUM INTO writes the copy with the source connection's sync level;
        // the source itself is only read. It takes the empty file made for
        // it, and SQLite never follows a link in its last part.
        src->exec(QStringLiteral("PRAGMA synchronous = OFF"));
        Stmt v = src->prepare(QStringLiteral("VACUUM INTO ?"));
        bindValue(v.get(), 1, copy.copyPath());
        src->step(v.get());
    }
    copy.checkOwn();
    {
        Connection out(copy.copyPath());
        out.exec(maintenanceCache);
        out.exec(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; BEGIN; "
                                "CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, value TEXT)")
                     .arg(propertiesTable));
        Stmt s = out.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (key, value) VALUES ('LANGID', ?), "
                                            "('CP', ?), ('COUNTRY', ?)")
                                 .arg(propertiesTable));
        bindValue(s.get(), 1, loc.langId);
        bindValue(s.get(), 2, loc.codePage);
        bindValue(s.get(), 3, loc.country);
        out.step(s.get());
        s.reset();
        mendQueriesTable(out);
        out.exec(QStringLiteral("COMMIT; PRAGMA journal_mode = WAL"));
        // Closing the last connection writes the log back into the file and
        // removes it.
    }
    copy.checkOwn();
    copy.sync();
}

// Every page and record is in order. The CHECK constraints are not
// evaluated row by row: a row that breaks one is no damage (only another
// tool could have written it), and evaluating them was three quarters of
// the check's time: 250 ms of every start at 10,000 users.
bool pagesIntact(Connection& c)
{
    c.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    Stmt s = c.prepare(QStringLiteral("PRAGMA quick_check"));
    return c.step(s.get()) &&
           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))) == QLatin1String("ok");
}

// One of the program's tables, the kind of each field the program uses, and
// whether the table must be there.
struct Need {
    const char* table;
    std::vector<std::pair<const char*, FieldType>> fields;
    bool required;
};

const std::vector<Need>& programTables()
{
    static const std::vector<Need> needs = {
        {"käyttäjä", {{"kid", FieldType::Counter}, {"nimi", FieldType::Text}, {"taustaid", FieldType::Integer}}, true},
        {"tunnit",
         {{"kid", FieldType::Long},
          {"viikko", FieldType::Integer},
          {"tunti", FieldType::Integer},
          {"klo", FieldType::Time}},
         true},
        {"Asetus", {{"viimkäyttäjä", FieldType::Long}}, false},
        {"asetukset", {{"kid", FieldType::Long}, {"nimi", FieldType::Text}, {"arvo", FieldType::Text}}, false},
    };
    return needs;
}

// The table has the fields the program uses, of their kinds, and nothing
// the program could misread: no field of another kind, none named as the
// row identity, no two whose names fold alike; it is an ordinary table
// whose rows have an identity, and every index of it is on its fields alone.
bool tableFits(Connection& c, const TableInfo& t, const Need& n)
{
    for (const auto& [field, type] : n.fields) {
        const int pos = t.fieldIndex(QString::fromUtf8(field));
        if (pos < 0 || t.fields[pos].type != type)
            return false;
    }
    // The program finds a field by its folded name, SQLite by its name
    // folded in ASCII alone: two names that fold alike (Keskiviikko and one
    // spelled with the Kelvin sign) would have an edit written to the one
    // and read from the other.
    QSet<QString> folded;
    for (const auto& f : t.fields) {
        const QString name = foldName(f.name);
        if (f.type == FieldType::Other || name == QLatin1String("rowid") || name == QLatin1String("oid") ||
            name == QLatin1String("_rowid_") || folded.contains(name))
            return false;
        folded.insert(name);
    }
    Stmt kind = c.prepare(QStringLiteral("SELECT type, wr FROM pragma_table_list WHERE schema = 'main' AND name = ?"));
    bindValue(kind.get(), 1, t.name);
    if (!c.step(kind.get()) || textColumn(kind.get(), 0) != QLatin1String("table") ||
        sqlite3_column_int(kind.get(), 1) != 0)
        return false;
    Stmt idx = c.prepare(QStringLiteral("SELECT count(*) FROM pragma_index_list(?) AS l, "
                                        "pragma_index_xinfo(l.name) AS x WHERE x.key = 1 AND x.cid < 0"));
    bindValue(idx.get(), 1, t.name);
    return c.step(idx.get()) && sqlite3_column_int64(idx.get(), 0) == 0;
}

// tunnit relies on its field order: kid, viikko, tunti, klo first, then the
// days' texts.
bool lessonsInOrder(const TableInfo& t)
{
    if (t.fieldIndex(QStringLiteral("kid")) != 0 || t.fieldIndex(QStringLiteral("viikko")) != 1 ||
        t.fieldIndex(QStringLiteral("tunti")) != 2 || t.fieldIndex(QStringLiteral("klo")) != 3)
        return false;
    for (std::size_t i = 4; i < t.fields.size(); ++i)
        if (t.fields[i].type != FieldType::Text)
            return false;
    return true;
}

// The integrity check of every page and record, and the tables and fields
// that the program relies on; errDamaged when any of it fails.
// The connection is opened in conn and left open for the caller to close.
void checkIntact(const QString& path, std::optional<Connection>& conn)
{
    const QString damaged =
        store::Tekstit::tr("Tietokantatiedosto %1 on vahingoittunut tai sen rakenne on väärä.").arg(path);
    conn.emplace(path);
    Connection& c = *conn;
    try {
        c.exec(checkCache);
        bool intact = pagesIntact(c);
        for (const Need& n : programTables()) {
            if (!intact)
                break;
            const QString name = QString::fromUtf8(n.table);
            if (n.required || c.tableName(name))
                intact = tableFits(c, c.table(name), n);
        }
        if (!intact || !lessonsInOrder(c.table(QStringLiteral("tunnit"))))
            throw Error(errDamaged, damaged);
        // The table of stored queries is not the users' data: the copy is
        // given it afresh (mendQueriesTable), whatever it holds here.
    } catch (const Error& e) {
        if (e.number() == errDamaged)
            throw;
        throw Error(errDamaged, damaged);
    }
}

} // namespace

struct Compaction::Copy {
    files::Folder folder;
    QString name;
    QString destinationName;
    files::File file;
};

Compaction::Compaction(std::unique_ptr<Copy> copy, QString destination)
    : m_copy(copy->folder.pathOf(copy->name)), m_destination(std::move(destination)), m_file(std::move(copy)),
      m_pending(true)
{
}

Compaction Compaction::beside(const QString& destination, const QString& source)
{
    try {
        auto copy = std::make_unique<Copy>();
        auto [folder, name] = files::Folder::openParentOf(destination);
        copy->folder = std::move(folder);
        copy->destinationName = name;
        // The copy takes the place of source, so it gets source's permission
        // bits and, where this process may give it (a member of that group,
        // or root), source's group: logins that share a folder keep working
        // on one file whoever started last. SQLite gives the log and index
        // that it makes beside a database the database's bits, so they
        // follow. Given on the descriptor of the file made here, under a
        // name nobody could guess: never to a file that took its name.
        mode_t mode = copy->folder.fileMode();
        std::optional<gid_t> group;
        try {
            const auto [from, fromName] = files::Folder::openParentOf(source);
            if (const auto st = from.status(fromName); st && S_ISREG(st->st_mode)) {
                mode = st->st_mode & 0777;
                group = st->st_gid;
            }
        } catch (const files::Error&) {
            // The source's absence is reported when it is opened.
        }
        copy->file = copy->folder.createTemporary(name, files::tagCompaction, mode, copy->name);
        if (group && copy->file.status().st_gid != *group)
            (void)::fchown(copy->file.fd(), static_cast<uid_t>(-1), *group); // refused: the folder's group stays
        return Compaction(std::move(copy), destination);
    } catch (const files::Error& e) {
        raiseFile(e);
    }
}

Compaction::Compaction(Compaction&& o) noexcept
    : m_copy(std::move(o.m_copy)), m_destination(std::move(o.m_destination)), m_file(std::move(o.m_file)),
      m_pending(std::exchange(o.m_pending, false))
{
}

Compaction& Compaction::operator=(Compaction&& o) noexcept
{
    if (this != &o) {
        discard();
        m_copy = std::move(o.m_copy);
        m_destination = std::move(o.m_destination);
        m_file = std::move(o.m_file);
        m_pending = std::exchange(o.m_pending, false);
    }
    return *this;
}

Compaction::~Compaction()
{
    discard();
}

void Compaction::discard() noexcept
{
    if (!m_pending || !m_file)
        return;
    m_pending = false;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        try {
            m_file->folder.remove(m_file->name + QLatin1String(suffix));
        } catch (...) {
        }
    }
}

void Compaction::checkOwn() const
{
    // SQLite opens the copy by its name. Whatever a second program put under
    // that name meanwhile is never taken for the copy.
    const struct stat mine = m_file->file.status();
    const auto named = m_file->folder.status(m_file->name);
    if (!named || named->st_dev != mine.st_dev || named->st_ino != mine.st_ino)
        throw Error(errWriteFailure, store::Tekstit::tr("Tiivistetty tiedosto %1 vaihtui kesken.").arg(m_copy));
    for (const char* suffix : {"-wal", "-journal"})
        if (m_file->folder.holds(m_file->name + QLatin1String(suffix)))
            throw Error(errWriteFailure,
                        store::Tekstit::tr("Tiivistetyn tiedoston %1 kirjoitus jäi kesken.").arg(m_copy));
}

void Compaction::sync()
{
    try {
        m_file->file.sync();
    } catch (const files::Error& e) {
        raiseFile(e);
    }
}

void Compaction::install()
{
    if (!m_pending)
        throw Error(errNotSupported, store::Tekstit::tr("Tiivistetty tiedosto on jo paikallaan."));
    checkOwn();
    try {
        m_file->folder.rename(m_file->name, m_file->folder, m_file->destinationName, files::Replace::No);
        m_pending = false;
        m_file->folder.sync();
    } catch (const files::Error& e) {
        raiseFile(e);
    }
}

Database Workspace::openSnapshot(const QString& path)
{
    return Database(std::make_shared<Connection>(path, true, true));
}

Database Workspace::openWithLog(const QString& path)
{
    auto conn = std::make_shared<Connection>(path, true);
    // The file is opened for reading only, so no checkpoint could write it;
    // and none is tried when it closes.
    sqlite3_db_config(conn->db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Read before anything has checked it, as a snapshot is.
    sqlite3_limit(conn->db(), SQLITE_LIMIT_LENGTH, Connection::snapshotValueLimit);
    return Database(std::move(conn));
}

void Workspace::compact(const QString& source, const QString& destination, const QString& locale)
{
    const Locale loc = parseLocale(locale);
    if (QFileInfo::exists(destination))
        throw Error(errDestinationExists, store::Tekstit::tr("Tiedosto %1 on jo olemassa.").arg(destination));
    checkDestinationFolder(destination);
    Compaction copy = Compaction::beside(destination, source);
    {
        std::optional<Connection> src;
        writeCopy(source, copy, loc, src);
    }
    copy.install();
}

Compaction Workspace::checkAndCompact(const QString& source, const QString& destination, const QString& locale)
{
    const Locale loc = parseLocale(locale);
    checkDestinationFolder(destination);
    Compaction copy = Compaction::beside(destination, source);
    // Both read the source from start to end; side by side, the start waits
    // for the longer of the two instead of their sum.
    // The two connections close one after the other once both are done, so
    // that the last one to close removes the log and index that reading a
    // WAL-mode file makes beside it (two closing at once may both leave them).
    std::optional<Connection> checkConn;
    std::optional<Connection> copyConn;
    std::exception_ptr checkFailure;
    std::thread checker([&] {
        try {
            checkIntact(source, checkConn);
        } catch (...) {
            checkFailure = std::current_exception();
        }
    });
    std::exception_ptr copyFailure;
    try {
        writeCopy(source, copy, loc, copyConn);
    } catch (...) {
        copyFailure = std::current_exception();
    }
    checker.join();
    checkConn.reset();
    copyConn.reset();
    if (!checkFailure && !copyFailure && QFileInfo::exists(source + QLatin1String("-wal")))
        copyFailure =
            std::make_exception_ptr(Error(errLocked, store::Tekstit::tr("Tietokanta on toisen ohjelman käytössä.")));
    // A damaged source is the finding that matters, whatever the copy made of it.
    if (checkFailure)
        std::rethrow_exception(checkFailure);
    if (copyFailure)
        std::rethrow_exception(copyFailure);
    return copy;
}

void Workspace::bringToRest(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw Error(errDatabaseNotFound, store::Tekstit::tr("Tietokantatiedostoa ei löydy: %1").arg(path));
    const bool wal = QFileInfo::exists(path + QLatin1String("-wal"));
    const bool journal = QFileInfo::exists(path + QLatin1String("-journal"));
    // Without a log or a journal beside it the file is whole already, in
    // whichever journal mode: switching modes would only write and sync it.
    if (!wal && !journal)
        return;
    Connection c(path);
    c.exec(maintenanceCache);
    // Opening the file recovered a hot journal or read the WAL. The log is
    // written back into the file; the last connection to close removes it.
    if (wal)
        c.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (QFileInfo::exists(path + QLatin1String("-journal"))) {
        // A journal that SQLite, having just opened the file, did not find
        // hot: one whose header a crash stopped before it was complete (at
        // full sync the header is written zeroed and filled in only once the
        // saved pages are on disk, before the file itself is touched), so it
        // holds nothing to roll back. SQLite passes over such a journal but
        // leaves it in place, and only a write takes it over. So write the
        // header page unchanged under an exclusive lock: SQLite overwrites
        // the journal and deletes it at the commit. A journal of a writer
        // still at work keeps its lock, and the exclusive lock is refused.
        c.exec(QStringLiteral("PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE"));
        Stmt v = c.prepare(QStringLiteral("PRAGMA user_version"));
        c.step(v.get());
        const qint64 version = sqlite3_column_int64(v.get(), 0);
        v.reset();
        c.exec(QStringLiteral("PRAGMA user_version = %1; COMMIT").arg(version));
    }
    c.close();
    for (const char* suffix : {"-wal", "-journal"}) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            throw Error(errLocked, store::Tekstit::tr("Tietokanta on toisen ohjelman käytössä."));
    }
}

Workspace& defaultWorkspace()
{
    static Workspace ws;
    return ws;
}

// ---------------------------------------------------------------------------

struct RowSet::Impl {
    std::shared_ptr<Connection> conn;
    QString table;
    QString rowid; // the name under which the table's row identity is read
    std::vector<FieldInfo> cols;
    std::vector<QString> origin; // the table field each column comes from, empty when none
    std::vector<qint64> rowids;
    std::vector<std::vector<QVariant>> rows;
};

RowSet::RowSet(Database& db, const QString& sql) : d(std::make_unique<Impl>())
{
    d->conn = db.m_conn;
    d->conn->ensureOpen();
    const std::optional<SelectParts> parts = selectParts(sql);
    if (!parts)
        throw Error(errNotSupported, store::Tekstit::tr("Tietolähteen täytyy olla yhden taulukon SELECT-kysely."));
    QString tname = parts->table.toString();
    if (tname.startsWith(QLatin1Char('"')))
        tname = tname.mid(1, tname.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    const TableInfo& table = d->conn->table(tname);
    d->table = table.name;
    // The row's identity travels with it but is no column of the set.
    QString rewritten = sql;
    d->rowid = table.rowid;
    rewritten.insert(parts->columns, quoteIdent(table.name) + QLatin1Char('.') + table.rowid + QLatin1String(", "));
    Stmt s = d->conn->prepare(rewritten);
    const int n = sqlite3_column_count(s.get());
    for (int c = 1; c < n; ++c) {
        FieldInfo f;
        f.name = QString::fromUtf8(sqlite3_column_name(s.get(), c));
        QString origin;
        const char* o = sqlite3_column_origin_name(s.get(), c);
        const char* t = sqlite3_column_table_name(s.get(), c);
        if (o && t && foldName(QString::fromUtf8(t)) == foldName(table.name)) {
            const int pos = table.fieldIndex(QString::fromUtf8(o));
            if (pos >= 0) {
                f.type = table.fields[pos].type;
                f.maxLength = table.fields[pos].maxLength;
                origin = table.fields[pos].name;
            }
        }
        d->cols.push_back(f);
        d->origin.push_back(origin);
    }
    while (d->conn->step(s.get())) {
        d->rowids.push_back(sqlite3_column_int64(s.get(), 0));
        std::vector<QVariant> row;
        row.reserve(d->cols.size());
        for (int c = 1; c < n; ++c)
            row.push_back(columnValue(s.get(), c, &d->cols[c - 1]));
        d->rows.push_back(std::move(row));
    }
}

RowSet::RowSet(RowSet&&) noexcept = default;
RowSet& RowSet::operator=(RowSet&&) noexcept = default;
RowSet::~RowSet() = default;

int RowSet::rowCount() const
{
    return static_cast<int>(d->rows.size());
}

int RowSet::columnCount() const
{
    return static_cast<int>(d->cols.size());
}

const FieldInfo& RowSet::column(int c) const
{
    if (c < 0 || c >= columnCount())
        throw Error(errItemNotFound, store::Tekstit::tr("Saraketta %1 ei ole.").arg(c));
    return d->cols[c];
}

QVariant RowSet::value(int row, int c) const
{
    if (row < 0 || row >= rowCount() || c < 0 || c >= columnCount())
        throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
    return d->rows[row][c];
}

void RowSet::setValue(int row, int c, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || c < 0 || c >= columnCount())
        throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
    if (d->origin[c].isEmpty())
        throw Error(errNotSupported, store::Tekstit::tr("Saraketta %1 ei voi päivittää.").arg(d->cols[c].name));
    const FieldInfo& f = d->cols[c];
    const QVariant stored = convertForField(f, value);
    Stmt s = d->conn->prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                  .arg(quoteIdent(d->table), quoteIdent(d->origin[c]), d->rowid));
    bindValue(s.get(), 1, stored);
    sqlite3_bind_int64(s.get(), 2, d->rowids[row]);
    d->conn->step(s.get());
    if (sqlite3_changes(d->conn->db()) == 0)
        throw Error(errNoCurrentRecord, store::Tekstit::tr("Tieto on jo poistettu."));
    if (f.type == FieldType::Time && stored.isValid())
        d->rows[row][c] = QTime::fromString(stored.toString(), QStringLiteral("HH:mm:ss"));
    else
        d->rows[row][c] = stored;
}

} // namespace store
