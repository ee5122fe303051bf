// SPDX-License-Identifier: GPL-3.0-or-later
#include "connection.h"
#include "files/ascii.h"
#include "store/tekstit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QUrl>

#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace store
{

QString foldName(const QString& name)
{
    return name.toCaseFolded();
}

qsizetype selectEnd(QStringView sql)
{
    const qsizetype at = files::skipBlanks(sql, 0);
    return files::keywordAt(sql, at, QLatin1StringView("SELECT")) ? at + 6 : -1;
}

bool isSelect(QStringView sql)
{
    const qsizetype end = selectEnd(sql);
    return end >= 0 && (end == sql.size() || !files::isWordChar(sql[end]));
}

namespace
{

// The table's name as written at `at`, or none. A quoted one ends at the
// last quote that can close it: a quote left alone by the doubled ones
// before it, or, when the text ends inside the name, the first quote of
// its last doubled pair.
QStringView tableNameAt(QStringView sql, qsizetype at)
{
    const qsizetype n = sql.size();
    if (at < n && sql[at] == u'"') {
        qsizetype close = -1;
        for (qsizetype k = at + 1; k < n;) {
            if (sql[k] != u'"')
                ++k;
            else if (k + 1 < n && sql[k + 1] == u'"')
                k += 2;
            else
                break;
            if (k < n && sql[k] == u'"')
                close = k;
        }
        if (close > at)
            return sql.sliced(at, close - at + 1);
    }
    qsizetype end = at;
    while (end < n && !files::isBlank(sql[end]) && sql[end] != u';' && sql[end] != u',' && sql[end] != u'(' &&
           sql[end] != u')')
        ++end;
    return sql.sliced(at, end - at);
}

// The table's name after " FROM " at `at` (blanks around FROM), or none.
QStringView fromAt(QStringView sql, qsizetype at)
{
    const qsizetype from = files::skipBlanks(sql, at);
    if (from == at || !files::keywordAt(sql, from, QLatin1StringView("FROM")))
        return {};
    const qsizetype name = files::skipBlanks(sql, from + 4);
    return name == from + 4 ? QStringView() : tableNameAt(sql, name);
}

} // namespace

std::optional<SelectParts> selectParts(QStringView sql)
{
    const qsizetype select = selectEnd(sql);
    if (select < 0 || select == sql.size() || !files::isBlank(sql[select]))
        return std::nullopt;
    const qsizetype columns = files::skipBlanks(sql, select);
    for (qsizetype end = columns; end < sql.size(); ++end)
        if (const QStringView table = fromAt(sql, end); !table.isEmpty())
            return SelectParts{columns, table};
    // No columns at all: "SELECT  FROM t" reads as columns that begin, and
    // end, just before the last blank.
    if (columns - select >= 2)
        if (const QStringView table = fromAt(sql, columns - 1); !table.isEmpty())
            return SelectParts{columns - 1, table};
    return std::nullopt;
}

std::optional<int> textLength(QStringView d)
{
    if (d.endsWith(u'\n'))
        d.chop(1);
    qsizetype at = 0;
    for (const char* name : {"VARCHAR", "TEXT", "CHAR"})
        if (d.startsWith(QLatin1StringView(name))) {
            at = static_cast<qsizetype>(std::strlen(name));
            break;
        }
    if (at == 0)
        return std::nullopt;
    at = files::skipBlanks(d, at);
    if (at == d.size())
        return 255;
    if (d[at] != u'(')
        return std::nullopt;
    const qsizetype from = files::skipBlanks(d, at + 1);
    qsizetype to = from;
    while (to < d.size() && files::isDigit(d[to]))
        ++to;
    at = files::skipBlanks(d, to);
    if (to == from || at != d.size() - 1 || d[at] != u')')
        return std::nullopt;
    return d.sliced(from, to - from).toInt();
}

std::optional<Locale> readLocale(QStringView text)
{
    if (text.endsWith(u'\n'))
        text.chop(1);
    const QLatin1StringView lang(";LANGID=0x"), cp(";CP="), country(";COUNTRY=");
    if (!text.startsWith(lang) || text.size() < lang.size() + 4)
        return std::nullopt;
    const QStringView id = text.sliced(lang.size(), 4);
    for (const QChar c : id)
        if (!files::isDigit(c) && !((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    qsizetype at = lang.size() + 4;
    if (!text.sliced(at).startsWith(cp))
        return std::nullopt;
    at += cp.size();
    const qsizetype semicolon = text.indexOf(u';', at);
    const QStringView page = text.sliced(at, (semicolon < 0 ? at : semicolon) - at);
    if (!files::digitsOnly(page, 1, 5))
        return std::nullopt;
    at += page.size();
    if (!text.sliced(at).startsWith(country))
        return std::nullopt;
    const QStringView land = text.sliced(at + country.size());
    if (!files::digitsOnly(land, 1, 5))
        return std::nullopt;
    return Locale{QLatin1String("0x") + id.toString().toUpper(), page.toString(), land.toString()};
}

QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

[[noreturn]] void throwSqlite(sqlite3* db, int rc, const QString& context)
{
    const int primary = rc & 0xff;
    // The extended code and the system's error number, if the connection
    // still has them for this failure.
    int code = rc;
    int system = 0;
    if (db && (sqlite3_errcode(db) & 0xff) == primary) {
        code = sqlite3_extended_errcode(db);
        system = sqlite3_system_errno(db);
    }
    const QString text = sqliteText(code, system);
    const QString suffix = context.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(context);
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw Error(errLocked, text + suffix);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: throw Error(errDamaged, text + suffix);
    case SQLITE_CANTOPEN: throw Error(errDatabaseNotFound, text + suffix);
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        throw Error(errWriteFailure, store::Tekstit::tr("Levyn käyttö epäonnistui: %1").arg(text) + suffix);
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH: throw Error(errDataConversion, text + suffix);
    default: throw Error(errEngine, text + suffix);
    }
}

void refuseSpecialFiles(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString p = path + QLatin1String(suffix);
        struct stat st {
        };
        if (::lstat(QFile::encodeName(p).constData(), &st) != 0)
            continue; // absent: nothing to refuse
        if (S_ISLNK(st.st_mode))
            throw Error(errSpecialFile,
                        store::Tekstit::tr("Tiedosto %1 on symbolinen linkki. Ohjelma ei avaa, kirjoita eikä "
                                           "nimeä tietokantaa linkin kautta: korvaa linkki oikealla tiedostolla "
                                           "tai poista se.")
                            .arg(QDir::toNativeSeparators(p)));
        // A FIFO would hold the program for ever in the open, a device
        // would feed it without end.
        if (!S_ISREG(st.st_mode))
            throw Error(errSpecialFile,
                        store::Tekstit::tr("Tiedosto %1 ei ole tavallinen tiedosto (se on esimerkiksi kansio, "
                                           "nimetty putki tai laite). Ohjelma ei avaa sitä: poista se.")
                            .arg(QDir::toNativeSeparators(p)));
    }
}

QString rowidName(const std::vector<FieldInfo>& fields)
{
    for (const char* candidate : {"_rowid_", "rowid", "oid"}) {
        const QString c = QString::fromLatin1(candidate);
        bool shadowed = false;
        for (const auto& f : fields)
            shadowed = shadowed || foldName(f.name) == c;
        if (!shadowed)
            return c;
    }
    return QString();
}

int TableInfo::fieldIndex(const QString& n) const
{
    const QString f = foldName(n);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (foldName(fields[i].name) == f)
            return static_cast<int>(i);
    return -1;
}

namespace
{

// Set once for the process, before the engine's first use. SQLite gives each
// connection a bulk of 20 pages of cache and 100 small blocks for its own
// use, laid out and touched at once; the program reads a week at a time, so
// most of both lay unused on each of the connections a start opens.
void configureEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
    });
}

} // namespace

Connection::Connection(const QString& path, bool readOnly, bool snapshot) : m_path(path)
{
    configureEngine();
    // The file lies in a folder that anybody can write: a link there could
    // point at any file of the user's, a FIFO beside it hold the open.
    refuseSpecialFiles(path);
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw Error(errDatabaseNotFound, store::Tekstit::tr("Tietokantatiedostoa ei löydy: %1").arg(path));
    sqlite3* raw = nullptr;
    int flags = (readOnly || snapshot ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                SQLITE_OPEN_NOFOLLOW;
    QByteArray name = path.toUtf8();
    if (snapshot) {
        // The file as it stands: no lock taken, no journal or log looked
        // for or made beside it.
        flags |= SQLITE_OPEN_URI;
        name = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + "?immutable=1";
    }
    const int rc = sqlite3_open_v2(name.constData(), &raw, flags, nullptr);
    DbHandle handle(raw);
    if (rc != SQLITE_OK) {
        if (rc == SQLITE_CANTOPEN && sqlite3_extended_errcode(raw) == SQLITE_CANTOPEN_SYMLINK)
            refuseSpecialFiles(path); // became a link after the look above
        throwSqlite(raw, rc, path);
    }
    // The file lies in a folder that every user can write: do not trust
    // anything its schema could make the engine run.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_busy_timeout(raw, 3000);
    if (snapshot) {
        // A snapshot reads a file before anything has checked it (the first
        // paint, the backups' lists): no value longer than this is read, so
        // that a hostile file cannot make the program load texts of any
        // size. The program writes texts of 255 characters at most.
        sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, snapshotValueLimit);
    }
    m_db = std::move(handle);
    exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    // The program reads a user and a week at a time, through indexes: a
    // small page cache holds their inner pages, and the system's file cache
    // lies beneath it. SQLite's default of 2 MiB a connection grew, user by
    // user, to as much for each of the program's two connections.
    exec(QStringLiteral("PRAGMA cache_size = -256"));
    // Reading the schema tells a database from any other file.
    Stmt s = prepare(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    step(s.get());
}

Connection::~Connection() = default;

void Connection::close()
{
    if (!m_db)
        return;
    m_statements.clear();
    sqlite3* raw = m_db.release();
    const int rc = sqlite3_close(raw);
    if (rc != SQLITE_OK) {
        // Statements still open: let SQLite close it once they are gone.
        sqlite3_close_v2(raw);
    }
}

void Connection::ensureOpen() const
{
    if (!m_db)
        throw Error(errNotSupported, store::Tekstit::tr("Tietokanta on suljettu."));
}

Stmt Connection::prepare(const QString& sql) const
{
    ensureOpen();
    sqlite3_stmt* raw = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db.get(), utf8.constData(), static_cast<int>(utf8.size()), &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK)
        throwSqlite(m_db.get(), rc);
    return s;
}

sqlite3_stmt* Connection::cached(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, prepare(sql)).first;
    return it->second.get();
}

void Connection::exec(const QString& sql) const
{
    ensureOpen();
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db.get(), sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throwSqlite(m_db.get(), rc);
}

bool Connection::step(sqlite3_stmt* s) const
{
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwSqlite(m_db.get(), rc);
}

std::optional<QString> Connection::tableName(const QString& name)
{
    const QString folded = foldName(name);
    Stmt s = prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
    while (step(s.get())) {
        const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        if (foldName(n) == folded)
            return n;
    }
    return std::nullopt;
}

static FieldInfo fieldFromDecl(const QString& name, const QString& decl, bool isRowidAlias)
{
    FieldInfo f;
    f.name = name;
    const QString d = decl.trimmed().toUpper();
    if (isRowidAlias) {
        f.type = FieldType::Counter;
    } else if (d == QLatin1String("INTEGER") || d == QLatin1String("INT") || d == QLatin1String("LONG")) {
        f.type = FieldType::Long;
    } else if (d == QLatin1String("SMALLINT")) {
        f.type = FieldType::Integer;
    } else if (d == QLatin1String("TIME")) {
        f.type = FieldType::Time;
    } else if (const std::optional<int> length = textLength(d)) {
        f.type = FieldType::Text;
        f.maxLength = *length;
    } else {
        f.type = FieldType::Other;
    }
    return f;
}

const TableInfo& Connection::table(const QString& name)
{
    const QString folded = foldName(name);
    auto it = m_tables.find(folded);
    if (it != m_tables.end())
        return **it;
    const auto real = tableName(name);
    if (!real)
        throw Error(errObjectNotFound, store::Tekstit::tr("Taulukkoa tai kyselyä '%1' ei löydy.").arg(name));
    TableInfo info;
    info.name = *real;
    Stmt s = prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    bindValue(s.get(), 1, *real);
    std::vector<std::pair<QString, QString>> cols;
    int pkCount = 0;
    int pkPos = -1;
    while (step(s.get())) {
        const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
        if (sqlite3_column_int(s.get(), 2) > 0) {
            ++pkCount;
            pkPos = static_cast<int>(cols.size());
        }
        cols.emplace_back(n, t);
    }
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        const bool alias = pkCount == 1 && i == pkPos && cols[i].second.trimmed().toUpper() == QLatin1String("INTEGER");
        info.fields.push_back(fieldFromDecl(cols[i].first, cols[i].second, alias));
    }
    info.rowid = rowidName(info.fields);
    if (info.rowid.isEmpty())
        throw Error(errDamaged,
                    store::Tekstit::tr("Taulukon %1 rivejä ei voi yksilöidä: sen sarakkeiden nimet peittävät "
                                       "rivitunnisteen.")
                        .arg(*real));
    return **m_tables.insert(folded, std::make_shared<TableInfo>(std::move(info)));
}

IndexInfo Connection::index(const TableInfo& t, const QString& name)
{
    const QString folded = foldName(name);
    Stmt s = prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?"));
    bindValue(s.get(), 1, t.name);
    while (step(s.get())) {
        const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        if (foldName(n) != folded)
            continue;
        IndexInfo info;
        info.name = n;
        Stmt c = prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        bindValue(c.get(), 1, n);
        while (step(c.get())) {
            // An expression or the row identity has no name here: such an
            // index has no field to seek by.
            const int pos =
                sqlite3_column_type(c.get(), 0) == SQLITE_TEXT
                    ? t.fieldIndex(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c.get(), 0))))
                    : -1;
            if (pos < 0 || pos >= static_cast<int>(t.fields.size()))
                throw Error(errItemNotFound,
                            store::Tekstit::tr("Indeksin '%1' kaikki sarakkeet eivät ole taulukon kenttiä.").arg(n));
            info.columns.push_back(pos);
        }
        if (info.columns.empty())
            throw Error(errItemNotFound, store::Tekstit::tr("Indeksillä '%1' ei ole kenttiä.").arg(n));
        return info;
    }
    throw Error(errItemNotFound, store::Tekstit::tr("Indeksiä '%1' ei löydy.").arg(name));
}

void bindValue(sqlite3_stmt* s, int pos, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, pos);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Bool: sqlite3_bind_int64(s, pos, v.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(s, pos, v.toDouble()); return;
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(s, pos, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

// A time field's stored text as a time: the HH:MM:SS that the schema keeps is
// read directly, since the general parser costs more than the rest of a seek;
// any other text goes to the parser. Invalid when it is no time.
static QTime storedTime(const char* p, int n)
{
    const auto digit = [p](int i) { return p[i] >= '0' && p[i] <= '9'; };
    if (n == 8 && p[2] == ':' && p[5] == ':' && digit(0) && digit(1) && digit(3) && digit(4) && digit(6) && digit(7)) {
        const auto two = [p](int i) { return (p[i] - '0') * 10 + (p[i + 1] - '0'); };
        return QTime::isValid(two(0), two(3), two(6)) ? QTime(two(0), two(3), two(6)) : QTime();
    }
    return QTime::fromString(QString::fromUtf8(p, n), QStringLiteral("HH:mm:ss"));
}

QVariant columnValue(sqlite3_stmt* s, int col, const FieldInfo* field)
{
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        // A number that does not fit the field's type is handed on whole,
        // never narrowed: whoever converts it to the type finds it too large.
        const qint64 v = sqlite3_column_int64(s, col);
        const bool long32 = field && (field->type == FieldType::Long || field->type == FieldType::Counter);
        const bool short16 = field && field->type == FieldType::Integer;
        if (long32 && v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
            return QVariant(static_cast<int>(v));
        if (short16 && v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max())
            return QVariant::fromValue(static_cast<short>(v));
        return QVariant(v);
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, col));
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        const int bytes = sqlite3_column_bytes(s, col);
        if (field && field->type == FieldType::Time) {
            const QTime t = storedTime(text, bytes);
            if (t.isValid())
                return t;
        }
        return QString::fromUtf8(text, bytes);
    }
    }
}

} // namespace store
