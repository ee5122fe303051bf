// SPDX-License-Identifier: GPL-3.0-or-later
#include "connection.h"
#include "store/tekstit.h"

#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <limits>

namespace store
{

namespace
{

// Gives record-at-a-time access to SQLite tables and queries, in three kinds that share one state
// object. A table recordset fetches one row per move or seek with cached statements and is the one
// kind that can be changed; a dynaset holds rows read in full at opening; a forward-only one reads
// straight from its running statement. openRecordsetOn builds the state and places it on the first
// record. Changes go through a buffer: addNew or edit fills it, setField converts a value into it,
// and update writes the fields marked dirty. A move or seek drops a pending buffer.
[[noreturn]] void conversionError(const FieldInfo& f)
{
    throw Error(errDataConversion, store::Tekstit::tr("Tieto ei sovi kenttään %1.").arg(f.name));
}

// Turns a value into a whole number between lo and hi, both included, or raises the conversion
// error for the field. Text must be a plain whole number once trimmed, so "12.5" is refused and
// not rounded.
qint64 toWhole(const FieldInfo& f, const QVariant& v, qint64 lo, qint64 hi)
{
    bool ok = false;
    qint64 n = 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        // True is stored as -1, not 1, so a comparison with 1 finds no such row.
        n = v.toBool() ? -1 : 0;
        ok = true;
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // The range is tested before the cast, because casting a double that does not fit qint64
        // is undefined in C++. NaN fails both comparisons and ends as a conversion error.
        if (d >= static_cast<double>(lo) - 0.5 && d < static_cast<double>(hi) + 0.5) {
            // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. For a 16-bit field
            // 32767.4 gives 32767, while 32767.5 is refused above. -32768.5 passes that test,
            // becomes -32769 here and is stopped by the last check.
            n = static_cast<qint64>(d < 0 ? d - 0.5 : d + 0.5);
            ok = true;
        }
        break;
    }
    case QMetaType::QString: n = v.toString().trimmed().toLongLong(&ok); break;
    default: n = v.toLongLong(&ok);
    }
    if (!ok || n < lo || n > hi)
        conversionError(f);
    return n;
}

} // namespace

// Brings a value to the form in which the field is stored. Both setField and seek use it, so a
// search key is compared in the same form as the data. Null passes for every field type; whether a
// column may be empty is left to the database.
QVariant convertForField(const FieldInfo& f, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (f.type) {
    case FieldType::Counter:
    case FieldType::Long:
        // The result is a 32-bit int, and the limits given to toWhole make sure that the cast
        // loses nothing.
        return QVariant(static_cast<int>(
            toWhole(f, value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
    case FieldType::Integer:
        return QVariant::fromValue(static_cast<short>(
            toWhole(f, value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())));
    case FieldType::Time: {
        QTime t;
        if (value.typeId() == QMetaType::QTime) {
            t = value.toTime();
        } else if (value.typeId() == QMetaType::QDateTime) {
            // The date part is dropped; the field keeps the time of day alone.
            t = value.toDateTime().time();
        } else if (value.typeId() == QMetaType::QString) {
            // hours 0-23 with one or two digits; minutes and seconds 0-59
            // with two: "8:3" is no time.
            static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
            const auto m = re.match(value.toString());
            if (m.hasMatch()) {
                const int h = m.captured(1).toInt();
                const int mi = m.captured(2).toInt();
                const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
                // The pattern checks the shape and QTime the ranges: "24:00" matches, but gives an
                // invalid time and so the conversion error below.
                t = QTime(h, mi, s);
            }
        }
        if (!t.isValid())
            conversionError(f);
        // Times are stored as text of fixed width, so "8:30" becomes "08:30:00" and the order of
        // the text is the order of the times.
        return t.toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldType::Text: {
        const QString s = value.toString();
        // The length is counted in Unicode code points, not in QString's UTF-16 units: a character
        // outside the basic plane takes two units but counts as one. A maxLength of 0 sets no
        // limit.
        if (f.maxLength > 0 && s.toUcs4().size() > f.maxLength)
            throw Error(errFieldTooSmall, store::Tekstit::tr("Kenttään %1 mahtuu enintään %2 merkkiä.")
                                              .arg(f.name, QString::number(f.maxLength)));
        return s;
    }
    case FieldType::Other: break;
    }
    return value;
}

// The state behind a Recordset. The table kind uses table, rowid, current and the cached
// statements; the other two use dynFields with either dynRows or forward. The mode leaves None
// only in addNew and edit, which refuse the other kinds, so a pending change means that table is
// set.
struct Recordset::Impl {
    enum class Mode { None, Add, Edit };

    // Shared ownership keeps the connection alive as long as the recordset, which the table
    // pointer and the cached statements rely on.
    std::shared_ptr<Connection> conn;
    int kind = Table;
    bool closed = false;
    // table kind
    const TableInfo* table = nullptr;
    std::vector<int> indexCols;
    // The row id of the current record. It outlives deleteRecord, so that moveNext can go on from
    // the place of the deleted row; a load that finds no row clears it.
    std::optional<qint64> rowid;
    std::vector<QVariant> current;
    bool hasCurrent = false;
    bool noMatch = false;
    bool eof = true;
    Mode mode = Mode::None;
    std::vector<QVariant> buffer;
    // One flag for each field, in the order of buffer. update writes the flagged fields alone, so
    // the others keep their stored value in an edit and get the column's default in an add.
    std::vector<bool> dirty;
    // Statements of the current index, kept prepared on the connection.
    QString select;
    sqlite3_stmt* firstStmt = nullptr;
    sqlite3_stmt* nextStmt = nullptr;
    // Slot 0 is for a search by one key and slot 1 for two keys, as their WHERE clauses differ.
    sqlite3_stmt* seekStmts[2] = {nullptr, nullptr}; // by the number of keys
    // dynaset kind
    std::vector<FieldInfo> dynFields;
    std::vector<std::vector<QVariant>> dynRows;
    // The place in dynRows; a value equal to the number of rows means the end.
    std::size_t dynPos = 0;
    // forward-only kind: the statement stands on the current record
    Stmt forward;
    bool forwardRow = false;
    // Set by the first moveNext; from then on moveFirst is refused, since the rows passed are not
    // kept.
    bool forwardMoved = false;

    void ensureOpen() const
    {
        if (closed)
            throw Error(errNotSupported, store::Tekstit::tr("Tietuejoukko on suljettu."));
        conn->ensureOpen();
    }
    const std::vector<FieldInfo>& fields() const { return kind == Table ? table->fields : dynFields; }
    void checkForwardRow() const
    {
        if (!forwardRow)
            throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
    }

    // Finds the position of a field by its name, whatever the case of the letters, and raises
    // errItemNotFound for an unknown one. The position counts from 0 among the fields, without the
    // row id that table statements put first.
    int fieldPos(const QString& name) const
    {
        // A name asked for once is known as it was written: a loop over the
        // records reads the same fields by the same names, and folding the
        // case of every field's name was most of the cost of a read.
        if (const auto known = posOf.constFind(name); known != posOf.constEnd())
            return *known;
        const auto& fs = fields();
        const QString f = foldName(name);
        for (std::size_t i = 0; i < fs.size(); ++i) {
            if (foldName(fs[i].name) == f) {
                posOf.insert(name, static_cast<int>(i));
                return static_cast<int>(i);
            }
        }
        throw Error(errItemNotFound, store::Tekstit::tr("Kenttää '%1' ei löydy.").arg(name));
    }
    // Mutable because the const field() fills it too. The keys are the names as the caller spelled
    // them, so two spellings of one field get an entry each.
    mutable QHash<QString, int> posOf;

    const QString& selectList()
    {
        // The row id is column 0 and the fields follow in table order; load relies on this when it
        // reads field i from column i + 1. The text does not depend on the index, so setIndex can
        // leave it in place.
        if (select.isEmpty()) {
            QString cols = table->rowid;
            for (const auto& f : table->fields)
                cols += QLatin1String(", ") + quoteIdent(f.name);
            select = QStringLiteral("SELECT %1 FROM %2").arg(cols, quoteIdent(table->name));
        }
        return select;
    }

    // Drops the pointers without finalizing anything, because the statements belong to the
    // connection.
    void forgetStatements() { firstStmt = nextStmt = seekStmts[0] = seekStmts[1] = nullptr; }

    // Sorts by the index columns and then by the row id, which puts rows with equal index values
    // in a definite order. moveNext compares by the same columns in the same order; if the two
    // differed, rows would be skipped or repeated. Without an index the row id alone decides.
    QString orderBy() const
    {
        QString o;
        for (int c : indexCols)
            o += quoteIdent(table->fields[c].name) + QLatin1String(", ");
        return QStringLiteral(" ORDER BY ") + o + table->rowid;
    }

    // Makes the first row of the statement current; false when it has none.
    // The statement is reset afterwards.
    bool load(sqlite3_stmt* s)
    {
        // The guard resets the statement on every way out, also when an exception is thrown. An
        // unreset SELECT could hold its read lock on the database and could not take new bindings.
        const ResetOnExit reset{s};
        if (!conn->step(s)) {
            rowid.reset();
            hasCurrent = false;
            current.clear();
            return false;
        }
        rowid = sqlite3_column_int64(s, 0);
        current.clear();
        for (std::size_t i = 0; i < table->fields.size(); ++i)
            current.push_back(columnValue(s, static_cast<int>(i) + 1, &table->fields[i]));
        hasCurrent = true;
        return true;
    }

    void first()
    {
        if (!firstStmt)
            firstStmt = conn->cached(selectList() + orderBy() + QLatin1String(" LIMIT 1"));
        eof = !load(firstStmt);
    }

    // Returns one more than the larger of the recorded sequence and the highest value in the
    // table: with 7 recorded and 9 in use it gives 10. An empty table without a sequence row gives
    // 1, as SQLite reads a NULL max as 0. The table must have a counter field.
    qint64 reserveCounter()
    {
        // The counter value is taken from the sequence at once and never
        // handed out again, even when the add is abandoned.
        const QString name = table->name;
        int counterPos = -1;
        for (std::size_t i = 0; i < table->fields.size(); ++i)
            if (table->fields[i].type == FieldType::Counter)
                counterPos = static_cast<int>(i);
        // Takes the write lock before the reading, so that no other connection can pick the same
        // number in between. It stands outside the try: if BEGIN fails because a transaction is
        // already open, the ROLLBACK below must not end that one.
        conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            qint64 seq = 0;
            {
                Stmt s = conn->prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
                bindValue(s.get(), 1, name);
                if (conn->step(s.get()))
                    seq = sqlite3_column_int64(s.get(), 0);
            }
            {
                Stmt s = conn->prepare(QStringLiteral("SELECT max(%1) FROM %2")
                                           .arg(quoteIdent(table->fields[counterPos].name), quoteIdent(name)));
                if (conn->step(s.get()))
                    seq = std::max(seq, static_cast<qint64>(sqlite3_column_int64(s.get(), 0)));
            }
            const qint64 next = seq + 1;
            // addNew narrows the number to a 32-bit int, so 2147483647 is the last one given out.
            if (next > std::numeric_limits<qint32>::max())
                throw Error(errDataConversion, store::Tekstit::tr("Laskurikentän arvot ovat loppuneet."));
            Stmt u = conn->prepare(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"));
            sqlite3_bind_int64(u.get(), 1, next);
            bindValue(u.get(), 2, name);
            conn->step(u.get());
            // No row changed means that the table has no sequence row yet, so one is inserted.
            if (sqlite3_changes(conn->db()) == 0) {
                Stmt i = conn->prepare(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES (?, ?)"));
                bindValue(i.get(), 1, name);
                sqlite3_bind_int64(i.get(), 2, next);
                conn->step(i.get());
            }
            conn->exec(QStringLiteral("COMMIT"));
            return next;
        } catch (...) {
            sqlite3_exec(conn->db(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
};

Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

const std::vector<FieldInfo>& Recordset::fields() const
{
    return d->fields();
}

// Chooses the order of the records and moves to the first one in it. The statements must be
// forgotten first, since their SQL holds the sorting of the former index.
void Recordset::setIndex(const QString& name)
{
    d->ensureOpen();
    if (d->kind != Table)
        throw Error(errNotSupported,
                    store::Tekstit::tr("Indeksiä voi käyttää vain taulukkotyyppisessä tietuejoukossa."));
    const IndexInfo info = d->conn->index(*d->table, name);
    d->indexCols = info.columns;
    d->forgetStatements();
    d->first();
}

// Moves to the first record in index order whose leading index fields equal the keys. With an
// index on kid and nimi, a kid alone finds that user's first nimi. The outcome is told by noMatch,
// not by an exception; after a miss there is no current record.
void Recordset::seek(const QString& comparison, const QVariant& key1, const QVariant& key2)
{
    d->ensureOpen();
    if (d->kind != Table || d->indexCols.empty())
        throw Error(errNotSupported, store::Tekstit::tr("Hakua ei voi tehdä ilman nykyistä indeksiä."));
    if (comparison.trimmed() != QLatin1String("="))
        throw Error(errNotSupported, store::Tekstit::tr("Hakuehto '%1' ei ole tuettu.").arg(comparison));
    std::vector<QVariant> keys{key1};
    // An invalid second key means a search by one key.
    if (key2.isValid())
        keys.push_back(key2);
    if (keys.size() > d->indexCols.size())
        throw Error(errNotSupported, store::Tekstit::tr("Hakuavaimia on enemmän kuin indeksissä on kenttiä."));
    sqlite3_stmt*& s = d->seekStmts[keys.size() - 1];
    if (!s) {
        QString where;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i)
                where += QLatin1String(" AND ");
            where += quoteIdent(d->table->fields[d->indexCols[i]].name) + QLatin1String(" = ?");
        }
        s = d->conn->cached(d->selectList() + QLatin1String(" WHERE ") + where + d->orderBy() +
                            QLatin1String(" LIMIT 1"));
    }
    // A reset keeps the old bindings, so each parameter is bound anew. A key that does not convert
    // raises its error here, before the current record or a pending change is touched.
    for (std::size_t i = 0; i < keys.size(); ++i)
        bindValue(s, static_cast<int>(i) + 1, convertForField(d->table->fields[d->indexCols[i]], keys[i]));
    d->mode = Impl::Mode::None;
    d->noMatch = !d->load(s);
}

// Tells the outcome of the latest seek; the other moves do not change it.
bool Recordset::noMatch() const
{
    return d->noMatch;
}

// Goes to the first record and raises errNoCurrentRecord when there is none, so a caller that may
// meet an empty set should ask eof first. A forward-only recordset allows it just until its first
// moveNext, and then it moves nothing.
void Recordset::moveFirst()
{
    d->ensureOpen();
    d->mode = Impl::Mode::None;
    if (d->kind == ForwardOnly) {
        if (d->forwardMoved)
            throw Error(errNotSupported, store::Tekstit::tr("Tietuejoukko etenee vain eteenpäin."));
        d->checkForwardRow();
        return;
    }
    if (d->kind == Dynaset) {
        d->dynPos = 0;
        if (d->dynRows.empty())
            throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
        return;
    }
    d->first();
    if (d->eof)
        throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
}

// Steps to the next record. Passing the last one is no error but makes eof true; a further call
// raises errNoCurrentRecord.
void Recordset::moveNext()
{
    d->ensureOpen();
    d->mode = Impl::Mode::None;
    if (d->kind == ForwardOnly) {
        d->checkForwardRow();
        d->forwardMoved = true;
        d->forwardRow = d->conn->step(d->forward.get());
        return;
    }
    if (d->kind == Dynaset) {
        if (d->dynPos >= d->dynRows.size())
            throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
        ++d->dynPos;
        return;
    }
    if (d->eof || !d->rowid)
        throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
    // The next row in index order after the current one.
    sqlite3_stmt*& s = d->nextStmt;
    // Compares whole rows, column by column. With an index on kid and viikko and the current row
    // (3, 10) with row id 40, the next is the first row after (3, 10, 40): it may be (3, 10, 41)
    // or (3, 11, 5).
    if (!s) {
        QString lhs = QStringLiteral("(");
        QString rhs = QStringLiteral("(");
        for (int c : d->indexCols) {
            lhs += quoteIdent(d->table->fields[c].name) + QLatin1String(", ");
            rhs += QLatin1String("?, ");
        }
        lhs += d->table->rowid + QLatin1String(")");
        rhs += QLatin1String("?)");
        s = d->conn->cached(d->selectList() + QLatin1String(" WHERE ") + lhs + QLatin1String(" > ") + rhs +
                            d->orderBy() + QLatin1String(" LIMIT 1"));
    }
    int pos = 1;
    // The position comes from the values in current, which update refreshes: after an edit of an
    // indexed field the walk goes on from the record's new place.
    for (int c : d->indexCols)
        bindValue(s, pos++, d->current.empty() ? QVariant() : d->current[c]);
    sqlite3_bind_int64(s, pos, *d->rowid);
    d->eof = !d->load(s);
}

bool Recordset::eof() const
{
    if (d->kind == ForwardOnly)
        return !d->forwardRow;
    if (d->kind == Dynaset)
        return d->dynPos >= d->dynRows.size();
    return d->eof;
}

// Reads a field of the current record. While an add or edit is pending it returns the buffered
// value, so a caller sees what it has set before update.
QVariant Recordset::field(const QString& name) const
{
    d->ensureOpen();
    const int pos = d->fieldPos(name);
    if (d->kind == ForwardOnly) {
        d->checkForwardRow();
        return columnValue(d->forward.get(), pos, &d->dynFields[pos]);
    }
    if (d->kind == Dynaset) {
        if (d->dynPos >= d->dynRows.size())
            throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
        return d->dynRows[d->dynPos][pos];
    }
    if (d->mode != Impl::Mode::None)
        return d->buffer[pos];
    if (!d->hasCurrent)
        throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
    return d->current[pos];
}

// Starts a new record with all fields empty. A counter gets its number at once, so the caller can
// read it before update, and the number stays used if the add is given up. The mode is set last:
// without a counter number no add begins.
void Recordset::addNew()
{
    d->ensureOpen();
    if (d->kind != Table)
        throw Error(errNotSupported, store::Tekstit::tr("Tähän tietuejoukkoon ei voi lisätä."));
    d->buffer.assign(d->table->fields.size(), QVariant());
    d->dirty.assign(d->table->fields.size(), false);
    for (std::size_t i = 0; i < d->table->fields.size(); ++i) {
        if (d->table->fields[i].type == FieldType::Counter) {
            d->buffer[i] = QVariant(static_cast<int>(d->reserveCounter()));
            d->dirty[i] = true;
        }
    }
    d->mode = Impl::Mode::Add;
}

void Recordset::edit()
{
    d->ensureOpen();
    if (d->kind != Table)
        throw Error(errNotSupported, store::Tekstit::tr("Tätä tietuejoukkoa ei voi muokata."));
    if (!d->hasCurrent)
        throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
    // Works on a copy, so leaving the edit by a move keeps the stored row as it was.
    d->buffer = d->current;
    d->dirty.assign(d->table->fields.size(), false);
    d->mode = Impl::Mode::Edit;
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    d->ensureOpen();
    const int pos = d->fieldPos(name);
    if (d->mode == Impl::Mode::None)
        throw Error(errNoEditInProgress, store::Tekstit::tr("Päivitys ilman AddNew- tai Edit-toimintoa."));
    // The mode check above also guards this line, because a pending change exists for table
    // recordsets alone.
    const FieldInfo& f = d->table->fields[pos];
    if (f.type == FieldType::Counter)
        throw Error(errNotSupported, store::Tekstit::tr("Laskurikenttää %1 ei voi muuttaa.").arg(f.name));
    QVariant v = convertForField(f, value);
    // Read-back form: what a later read of the field returns.
    if (f.type == FieldType::Time && v.isValid())
        v = QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss"));
    d->buffer[pos] = v;
    d->dirty[pos] = true;
}

// Writes the pending change with a statement made for just the dirty fields. The mode is cleared
// at the very end, so after an exception the buffer is still pending. An add does not move to the
// new record: the current one stays as it was before addNew.
void Recordset::update()
{
    d->ensureOpen();
    if (d->mode == Impl::Mode::None)
        throw Error(errNoEditInProgress, store::Tekstit::tr("Päivitys ilman AddNew- tai Edit-toimintoa."));
    const auto& fs = d->table->fields;
    auto stored = [&](std::size_t i) {
        return fs[i].type == FieldType::Time && d->buffer[i].isValid()
                   ? QVariant(d->buffer[i].toTime().toString(QStringLiteral("HH:mm:ss")))
                   : d->buffer[i];
    };
    if (d->mode == Impl::Mode::Add) {
        QString cols, marks;
        std::vector<std::size_t> used;
        for (std::size_t i = 0; i < fs.size(); ++i) {
            if (!d->dirty[i])
                continue;
            if (!used.empty()) {
                cols += QLatin1String(", ");
                marks += QLatin1String(", ");
            }
            cols += quoteIdent(fs[i].name);
            marks += QLatin1Char('?');
            used.push_back(i);
        }
        // With no field set there are no columns to name, and SQLite wants DEFAULT VALUES in place
        // of an empty list.
        const QString sql =
            used.empty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(d->table->name))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(d->table->name), cols, marks);
        Stmt s = d->conn->prepare(sql);
        for (std::size_t k = 0; k < used.size(); ++k)
            bindValue(s.get(), static_cast<int>(k) + 1, stored(used[k]));
        d->conn->step(s.get());
    } else {
        QString sets;
        std::vector<std::size_t> used;
        for (std::size_t i = 0; i < fs.size(); ++i) {
            if (!d->dirty[i])
                continue;
            if (!used.empty())
                sets += QLatin1String(", ");
            sets += quoteIdent(fs[i].name) + QLatin1String(" = ?");
            used.push_back(i);
        }
        // An edit that set nothing runs no SQL, and so does not notice a row deleted meanwhile.
        if (!used.empty()) {
            Stmt s = d->conn->prepare(
                QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(quoteIdent(d->table->name), sets, d->table->rowid));
            int k = 1;
            for (std::size_t i : used)
                bindValue(s.get(), k++, stored(i));
            // After the loop k is one past the fields, which is the parameter of the WHERE clause.
            sqlite3_bind_int64(s.get(), k, *d->rowid);
            d->conn->step(s.get());
            // SQLite counts each matched row even when its values stay the same, so 0 means that
            // the row is gone.
            if (sqlite3_changes(d->conn->db()) == 0)
                throw Error(errNoCurrentRecord, store::Tekstit::tr("Tieto on jo poistettu."));
        }
        d->current = d->buffer;
    }
    d->mode = Impl::Mode::None;
}

void Recordset::deleteRecord()
{
    d->ensureOpen();
    if (d->kind != Table)
        throw Error(errNotSupported, store::Tekstit::tr("Tästä tietuejoukosta ei voi poistaa."));
    if (!d->hasCurrent || !d->rowid)
        throw Error(errNoCurrentRecord, store::Tekstit::tr("Haettua tietoa ei ole."));
    Stmt s = d->conn->prepare(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdent(d->table->name), d->table->rowid));
    sqlite3_bind_int64(s.get(), 1, *d->rowid);
    d->conn->step(s.get());
    // The row id and the old values stay for moveNext, while field, edit and a second delete now
    // raise errNoCurrentRecord.
    d->hasCurrent = false;
    d->mode = Impl::Mode::None;
}

// Frees the rows and the forward-only statement, which ends its read. It makes no check for being
// open, so a second call does no harm; the calls that start with ensureOpen raise an error from
// here on.
void Recordset::close()
{
    d->closed = true;
    d->forgetStatements();
    d->current.clear();
    d->buffer.clear();
    d->dynRows.clear();
    d->forward.reset();
    d->forwardRow = false;
}

// ---------------------------------------------------------------------------

Recordset openRecordsetOn(const std::shared_ptr<Connection>& conn, const QString& source, int kind)
{
    conn->ensureOpen();
    auto impl = std::make_unique<Recordset::Impl>();
    impl->conn = conn;
    impl->kind = kind;
    const bool query = isSelect(source);
    if (kind == Recordset::Table) {
        if (query)
            throw Error(errNotSupported, store::Tekstit::tr("Taulukkotyyppinen tietuejoukko vaatii taulukon nimen."));
        // Keeps a pointer into the connection's table data, not a copy.
        impl->table = &conn->table(source);
        impl->first();
        return Recordset(std::move(impl));
    }
    if (kind != Recordset::Dynaset && kind != Recordset::ForwardOnly)
        throw Error(errNotSupported, store::Tekstit::tr("Tietuejoukon tyyppi %1 ei ole tuettu.").arg(kind));
    const TableInfo* table = nullptr;
    QString sql = source;
    if (!query) {
        table = &conn->table(source);
        // A bare table name becomes a query in row id order, so both forms of source share the
        // code below.
        sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoteIdent(table->name), table->rowid);
    }
    Stmt s = conn->prepare(sql);
    const int n = sqlite3_column_count(s.get());
    for (int c = 0; c < n; ++c) {
        FieldInfo f;
        f.name = QString::fromUtf8(sqlite3_column_name(s.get(), c));
        // SQLite names the origin of a plain column, but gives null for an expression. For "klo AS
        // aika" the field is called aika and takes its type and length from klo; a computed column
        // keeps the defaults of FieldInfo.
        const char* origin = sqlite3_column_origin_name(s.get(), c);
        const char* tname = sqlite3_column_table_name(s.get(), c);
        if (origin && tname) {
            const TableInfo& t = conn->table(QString::fromUtf8(tname));
            const int pos = t.fieldIndex(QString::fromUtf8(origin));
            if (pos >= 0) {
                f.type = t.fields[pos].type;
                f.maxLength = t.fields[pos].maxLength;
            }
        }
        impl->dynFields.push_back(f);
    }
    if (kind == Recordset::ForwardOnly) {
        // The first step is taken here, so that eof and field work before any move.
        impl->forwardRow = conn->step(s.get());
        impl->forward = std::move(s);
        return Recordset(std::move(impl));
    }
    // Reads the whole result into memory, so later changes to the tables do not show in the
    // dynaset.
    while (conn->step(s.get())) {
        std::vector<QVariant> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c)
            row.push_back(columnValue(s.get(), c, &impl->dynFields[c]));
        impl->dynRows.push_back(std::move(row));
    }
    return Recordset(std::move(impl));
}

} // namespace store
