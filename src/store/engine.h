// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam to the database engine: a workspace in which databases are opened
// and compacted, databases with recordsets and stored queries, and the row
// set that the data control hands to the bound grid. It sits on SQLite.
//
// Every operation either succeeds or throws store::Error. Names of tables,
// fields, indexes and stored queries match without regard to case, for ä
// and ö too. A Null value is an invalid QVariant.
#include "storeerror.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

struct sqlite3;

namespace store
{

class Connection;
class Recordset;
Recordset openRecordsetOn(const std::shared_ptr<Connection>& conn, const QString& source, int kind);

// The declared kind of a field, as the schema gives it.
enum class FieldType { Counter, Long, Integer, Text, Time, Other };

struct FieldInfo {
    QString name; // as the schema spells it
    FieldType type = FieldType::Other;
    int maxLength = 0; // text fields: the most characters the field holds
};

// Converts a value to what a field of the given kind stores, or throws
// errDataConversion / errFieldTooSmall. Null stays Null. A time becomes the
// text HH:MM:SS; "7:00", "8:30" and "08:30:00" convert, "830", "9:99" do not.
QVariant convertForField(const FieldInfo& field, const QVariant& value);

class Recordset
{
public:
    // A forward-only recordset reads one record at a time as it moves on,
    // holding none of the others (a long list read once); it cannot go back
    // or change records, and reads the file as it was when it was opened.
    enum Kind { Table = 1, Dynaset = 2, ForwardOnly = 8 };

    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    void setIndex(const QString& name);
    // Seek with the comparison "=" and one or two keys, in the order of the
    // current index's fields. Makes the first match current or sets noMatch.
    void seek(const QString& comparison, const QVariant& key1, const QVariant& key2 = QVariant());
    bool noMatch() const;

    void moveFirst(); // errNoCurrentRecord when there is no record
    void moveNext();
    bool eof() const;

    QVariant field(const QString& name) const; // the current record, or the record being added or edited
    void addNew();                             // a counter field's new value is readable from here on
    void edit();
    void setField(const QString& name, const QVariant& value); // converted to the field's type
    void update();                                             // saves the record begun by addNew or edit
    void deleteRecord();
    void close();

    const std::vector<FieldInfo>& fields() const;

private:
    friend Recordset openRecordsetOn(const std::shared_ptr<Connection>& conn, const QString& source, int kind);
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

class Database
{
public:
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    const QString& path() const;
    bool isOpen() const;

    // Kind 1: a table by name. Kind 2: a table name or a SELECT text, read
    // one after another to the end.
    Recordset openRecordset(const QString& source, int kind = Recordset::Table);

    // Stored queries kept in the file, found by their folded name. A row of
    // the engine's table whose name is not text is no query.
    void deleteQueryDef(const QString& name); // every query of that name; errQueryNotFound when none
    void createQueryDef(const QString& name, const QString& sql);
    QString queryDefSql(const QString& name) const; // errQueryNotFound when absent
    // Nothing stored in the file is run as it stands: the one action the
    // program stores, the deletion of one user's lessons
    // ("DELETE kId FROM Tunnit WHERE kId=3;"), is recognised and carried out
    // by a statement of the store's own with the id bound. Any other text is
    // refused with errNotSupported and nothing runs.
    void executeQueryDef(const QString& name);
    // Deletes the lesson rows of the user kid, of both weeks, by a statement
    // of the store's own with the id bound: what the stored deletion query
    // does, decided by the program and not by a text in the file.
    void deleteUserLessons(qint32 kid);
    // Runs one action statement that the program itself wrote (never a
    // text read from the file).
    void execute(const QString& sql);

    // A transaction over this connection: what is saved between begin and
    // commit is in the file all together or not at all.
    void beginTrans();
    void commitTrans();
    void rollback();

    void close();

private:
    friend class Workspace;
    friend class RowSet;
    friend class DataBinding;
    explicit Database(std::shared_ptr<Connection> c);
    std::shared_ptr<Connection> m_conn;
};

// A compacted copy written and synced under a temporary name beside its
// destination. install() renames it into place; a copy that is never
// installed is removed when the object goes.
class Compaction
{
public:
    Compaction(Compaction&&) noexcept;
    Compaction& operator=(Compaction&&) noexcept;
    ~Compaction();

    const QString& copyPath() const { return m_copy; }
    const QString& destination() const { return m_destination; }
    // Renames the copy to the destination, which must not exist by now, and
    // syncs the folder.
    void install();

    // Made empty beside destination under a temporary name (see
    // files/names.h), with source's permission bits and group.
    static Compaction beside(const QString& destination, const QString& source);
    // Fails unless the copy's name still leads to the file made for it, with
    // no journal or log beside it.
    void checkOwn() const;
    void sync();

private:
    struct Copy;
    Compaction(std::unique_ptr<Copy> copy, QString destination);
    void discard() noexcept;
    QString m_copy;
    QString m_destination;
    std::unique_ptr<Copy> m_file;
    bool m_pending = false;
};

class Workspace
{
public:
    // Opens shared, for reading and writing. A file that does not exist is
    // an error and is never created.
    Database openDatabase(const QString& path);
    // Opens a file at rest (see bringToRest) for reading only, as it stands:
    // no lock is taken and nothing is made beside it, so that the file can be
    // checked, copied and renamed meanwhile; nothing may write it. Every write
    // through it fails.
    Database openSnapshot(const QString& path);
    // Opens a file that a log (-wal) beside it completes, for reading only:
    // what it shows is the file with the log taken in, but neither is
    // written; closing it leaves the log beside the file for bringToRest.
    // Unlike a snapshot it takes SQLite's locks and makes the log's index
    // (-shm) beside the file: close it before the file is renamed.
    Database openWithLog(const QString& path);

    // Writes a compacted copy of source to destination, which must not exist,
    // with the collating order that the locale text names
    // (";LANGID=0x040B;CP=1252;COUNTRY=0"). The copy is written under a
    // temporary name, synced and only then renamed into place.
    void compact(const QString& source, const QString& destination, const QString& locale);

    // Checks source, on a connection of its own in a second thread, while
    // its compacted copy is written beside destination (which may exist: it
    // is usually the source itself). Returns the copy, synced, once both
    // have succeeded; a failure of either removes it. The check's failure is
    // reported before the copy's.
    // The check: the file is an intact database of the program's schema
    // (integrity check, the users and the lessons); throws errDamaged otherwise.
    // Also refused: a column of the program's tables that shadows the row
    // identity (rowid, oid, _rowid_), an index of theirs on an expression or
    // on the row identity, a column type other than the schema's kinds, a
    // table that is virtual or has no row identity. The table of stored
    // queries is the store's own, not the users' data: it refuses nothing,
    // and a compacted copy gets it afresh with the store's own rows alone.
    // A missing settings table is left to the program, which asks about it
    // itself.
    Compaction checkAndCompact(const QString& source, const QString& destination, const QString& locale);

    // Lets SQLite recover the file (a hot journal or a WAL left by a crash),
    // checkpoints it and leaves it as a single self-contained file, so that it
    // can be renamed safely. A file with neither beside it is left untouched,
    // in its journal mode. A missing file is errDatabaseNotFound.
    void bringToRest(const QString& path);
};

Workspace& defaultWorkspace();

// Throws errSpecialFile when the database file at path or one of its
// journals (-journal, -wal, -shm) is a symbolic link or anything but a
// regular file (a folder, a FIFO, a device). The store never opens a database
// through a link nor beside a FIFO; the start-up asks this before it renames
// or deletes anything.
void refuseSpecialFiles(const QString& path);

// The updatable set of rows that the data control hands to the grid: the
// result of one SELECT over one table, every row remembering its identity.
class RowSet
{
public:
    RowSet(Database& db, const QString& sql); // runs the query
    RowSet(RowSet&&) noexcept;
    RowSet& operator=(RowSet&&) noexcept;
    ~RowSet();

    int rowCount() const;
    int columnCount() const;
    const FieldInfo& column(int c) const;
    QVariant value(int row, int column) const;

    // Converts the value to the column's type and writes it back to its row
    // with one bound UPDATE; throws errDataConversion / errFieldTooSmall when
    // it does not convert, and leaves the stored value as it was.
    void setValue(int row, int column, const QVariant& value);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace store
