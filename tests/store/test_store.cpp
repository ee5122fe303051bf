// SPDX-License-Identifier: GPL-3.0-or-later
// The store against real SQLite files in a temporary folder.
#include "store/connection.h"
#include "store/databinding.h"
#include "store/engine.h"
#include "store/settings.h"
#include "store/viikko.h"
#include "testutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <QTest>
#include <cerrno>

using namespace store;

namespace
{

// The start-up's check of a file; the compacted copy made beside it is let go.
void check(const QString& path)
{
    // The file is named as its own destination, which works because an existing destination is
    // refused at install(), and install() is not called here. The Compaction returned is a
    // temporary that ends with the statement and takes its copy with it. An Error thrown by the
    // check passes on to the caller.
    defaultWorkspace().checkAndCompact(path, path, startupLocale);
}

} // namespace

// Tests share nothing but the folder m_dir and the path m_path: QTest runs init() before each test
// function and each data row, so a test starts from an empty vuoro.mdb whose first user gets kid
// 1. Direct SQL through testutil goes around the store, both to see what really reached the file
// and to put things there that the store would not write itself.
class TestStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by init(), so it is empty until the first test is about to run.
    QString m_path;

    // Turns a thrown store Error into its number, and a call that ends without one into 0, so that
    // comparing with 0 checks for success. An exception of another type is not caught and fails
    // the test.
    int expectError(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    }

    // A user added through a table recordset, as the dialogs do.
    int addUser(Database& db, const QString& name, int taustaid = 1)
    {
        Recordset rs = db.openRecordset(QStringLiteral("käyttäjä"), Recordset::Table);
        rs.addNew();
        rs.setField(QStringLiteral("nimi"), name);
        rs.setField(QStringLiteral("taustaid"), taustaid);
        // The kid is given out by addNew(), so it is read while the record is still being added,
        // before update().
        const int kid = rs.field(QStringLiteral("kid")).toInt();
        rs.update();
        rs.close();
        return kid;
    }

    // Makes the lessons of one week for a user unless they are there already, so calling it twice
    // for the same week still leaves 14 rows.
    void addWeek(Database& db, int kid, std::int16_t vko)
    {
        Recordset rs = db.openRecordset(QStringLiteral("tunnit"), Recordset::Table);
        rs.setIndex(QStringLiteral("kidviikko"));
        // fromValue keeps the 16-bit type of the week inside the QVariant; vko passed as it is
        // would be widened to int.
        rs.seek(QStringLiteral("="), kid, QVariant::fromValue(vko));
        // The index holds kid and viikko together, so a match means that this user has rows for
        // this very week; rows of the user's other weeks do not count.
        if (rs.noMatch())
            luoTunnit(rs, kid, vko);
        rs.close();
    }

private Q_SLOTS:
    // What SQLite and the C library report reaches a message only as the
    // program's own Finnish text, never as their English one.
    void failureTextsAreFinnish_data()
    {
        QTest::addColumn<int>("rc");
        // An errno value from the system, or 0 when there is none to tell of. It can change the
        // text that rc alone would give.
        QTest::addColumn<int>("systemError");
        QTest::addColumn<QString>("text");
        QTest::newRow("full disk") << SQLITE_FULL << 0 << "Levy on täynnä.";
        // Here the system error decides. The extended code SQLITE_IOERR_WRITE is 10 + 3 * 256 =
        // 778, an I/O error, yet with ENOSPC the text must be the same as for SQLITE_FULL.
        QTest::newRow("I/O error of a full disk") << SQLITE_IOERR_WRITE << ENOSPC << "Levy on täynnä.";
        QTest::newRow("I/O error") << SQLITE_IOERR_FSYNC << EIO << "Levyn luku tai kirjoitus epäonnistui.";
        QTest::newRow("read-only file or folder")
            << SQLITE_READONLY << 0 << "Tietokantaan ei voi kirjoittaa: tiedosto tai sen kansio on vain luettavissa.";
        QTest::newRow("permission") << SQLITE_PERM << 0 << "Käyttöoikeus puuttuu.";
        // Again the system error is the better witness: EACCES turns an I/O error into the text of
        // SQLITE_PERM.
        QTest::newRow("I/O error for want of permission") << SQLITE_IOERR_ACCESS << EACCES << "Käyttöoikeus puuttuu.";
        QTest::newRow("busy") << SQLITE_BUSY << 0 << "Tietokanta on toisen ohjelman käytössä.";
        QTest::newRow("locked") << SQLITE_LOCKED << 0 << "Tietokanta on toisen ohjelman käytössä.";
        QTest::newRow("not a database") << SQLITE_NOTADB << 0 << "Tiedosto ei ole tietokanta.";
        QTest::newRow("damaged") << SQLITE_CORRUPT << 0 << "Tietokantatiedosto on vahingoittunut.";
        // The part after the colon is the text that systemErrorText() has for EROFS, as the test
        // of the system error texts below shows.
        QTest::newRow("cannot open, read-only folder")
            << SQLITE_CANTOPEN << EROFS << "Tietokantatiedostoa ei voi avata: levy on vain luettavissa.";
        // A result code without a text of its own is told by its number, and SQLITE_ERROR is 1.
        QTest::newRow("anything else") << SQLITE_ERROR << 0 << "Tietokantavirhe (koodi 1).";
    }
    void failureTextsAreFinnish()
    {
        QFETCH(int, rc);
        QFETCH(int, systemError);
        QFETCH(QString, text);
        QCOMPARE(store::sqliteText(rc, systemError), text);
        // The comparison above has shown that text is what the store returned, so looking for
        // SQLite's English wording in text checks the result itself. For SQLITE_FULL that wording
        // is "database or disk is full". Letter case is ignored so that a capitalised copy is
        // caught too.
        QVERIFY(!text.contains(QString::fromUtf8(sqlite3_errstr(rc)), Qt::CaseInsensitive));
    }

    void systemErrorTextsAreFinnish()
    {
        QCOMPARE(store::systemErrorText(ENOSPC), QStringLiteral("levy on täynnä"));
        QCOMPARE(store::systemErrorText(EROFS), QStringLiteral("levy on vain luettavissa"));
        QCOMPARE(store::systemErrorText(EACCES), QStringLiteral("käyttöoikeus puuttuu"));
        QCOMPARE(store::systemErrorText(EIO), QStringLiteral("levyn luku tai kirjoitus epäonnistui"));
        // ECHILD stands for the errors without a text of their own. Its number is taken from the
        // platform's header, not written out, as errno values differ between systems.
        QCOMPARE(store::systemErrorText(ECHILD), QStringLiteral("järjestelmävirhe %1").arg(ECHILD));
    }

    void anEngineFailureCarriesNoEnglish()
    {
        // SQLite itself would say "no such column: eiole".
        const QString path = m_dir.filePath(QStringLiteral("englanti.mdb"));
        // This test works on a file of its own beside vuoro.mdb; the next init() removes it with
        // the others.
        testutil::makeDatabase(path);
        store::Database db = store::defaultWorkspace().openDatabase(path);
        QString description;
        try {
            db.execute(QStringLiteral("DELETE FROM tunnit WHERE eiole = 1"));
        } catch (const store::Error& e) {
            description = e.description();
        }
        db.close();
        // An empty description would mean that no Error came at all, and the check after this one
        // would then pass without having looked at anything.
        QVERIFY(!description.isEmpty());
        QVERIFY2(!description.contains(QLatin1String("no such")), qPrintable(description));
    }

    // Run by QTest before each test function and each data row. The folder lives as long as the
    // test object, so it is emptied here and the database is made anew.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("vuoro.mdb"));
        // Hidden files are listed too, because some tests count the files of the folder, hidden
        // ones included, and a leftover of an earlier test would spoil their count.
        for (const auto& f : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(f));
        testutil::makeDatabase(m_path);
    }

    void openMissingFileFailsAndCreatesNothing()
    {
        const QString missing = m_dir.filePath(QStringLiteral("ei.mdb"));
        QCOMPARE(expectError([&] { defaultWorkspace().openDatabase(missing); }), int(errDatabaseNotFound));
        // SQLite creates a missing file when it is opened with its default flags, so a failed open
        // must be seen to leave no empty ei.mdb behind.
        QVERIFY(!QFileInfo::exists(missing));
    }

    void openForeignFileIsDamaged()
    {
        const QString junk = m_dir.filePath(QStringLiteral("roska.mdb"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two pages' worth of one letter: the file is long enough to be a database but lacks the
        // header text that an SQLite file starts with.
        f.write(QByteArray(8192, 'x'));
        f.close();
        QCOMPARE(expectError([&] { defaultWorkspace().openDatabase(junk); }), int(errDamaged));
        QCOMPARE(expectError([&] { check(junk); }), int(errDamaged));
        // A database of another schema is no database of ours.
        const QString other = m_dir.filePath(QStringLiteral("muu.mdb"));
        // This one is a sound SQLite file, so its damage lies in the missing tables of the program
        // alone. It is the check that has to notice this, which is why check() is called and not
        // just openDatabase().
        testutil::sql(other, QStringLiteral("CREATE TABLE t(x)"));
        QCOMPARE(expectError([&] { check(other); }), int(errDamaged));
        // The counterpart of the refusals: the program's own file passes. An Error here would
        // leave the test function and fail it.
        check(m_path);
    }

    void namesResolveWithoutRegardToCase()
    {
        Database db = defaultWorkspace().openDatabase(m_path);
        // The name has an Ä on purpose, and so does the table's name. SQLite folds the case of
        // ASCII letters only, so to SQLite itself KÄYTTÄJÄ and käyttäjä are two names and the
        // store has to match them.
        const int kid = addUser(db, QStringLiteral("ÄITI"));
        for (const QString& table :
             {QStringLiteral("KÄYTTÄJÄ"), QStringLiteral("Käyttäjä"), QStringLiteral("käyttäjä")}) {
            Recordset rs = db.openRecordset(table, Recordset::Table);
            // Index names are matched the same way: the schema has PrimaryKey.
            rs.setIndex(QStringLiteral("Primarykey"));
            rs.seek(QStringLiteral("="), kid);
            QVERIFY(!rs.noMatch());
            QCOMPARE(rs.field(QStringLiteral("NIMI")).toString(), QStringLiteral("ÄITI"));
            QCOMPARE(rs.field(QStringLiteral("KiD")).toInt(), kid);
        }
        Recordset a = db.openRecordset(QStringLiteral("ASETUS"), Recordset::Table);
        a.addNew();
        a.setField(QStringLiteral("VIIMKÄYTTÄJÄ"), kid);
        a.update();
        // Read back with SQL that goes around the store, so the ä of the column must be in the
        // schema's own case here; the table's name is plain ASCII and would match in any case.
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT \"viimkäyttäjä\" FROM Asetus")), QString::number(kid));
        Recordset t = db.openRecordset(QStringLiteral("TUNNIT"), Recordset::Table);
        t.setIndex(QStringLiteral("KIDVIIKKO"));
        // The index set on the line before was found, so this refusal comes from the name and not
        // from the table.
        QCOMPARE(expectError([&] { t.setIndex(QStringLiteral("eiole")); }), int(errItemNotFound));
        QCOMPARE(expectError([&] { db.openRecordset(QStringLiteral("eiole"), Recordset::Table); }),
                 int(errObjectNotFound));
        // The table tunnit is empty here, so the recordset has no current record either. The
        // number expected is the one for an unknown name, which means that the name is looked up
        // before the record is asked for.
        QCOMPARE(expectError([&] { t.field(QStringLiteral("eiole")); }), int(errItemNotFound));
    }

    void seekMoveAndNoCurrentRecord()
    {
        Database db = defaultWorkspace().openDatabase(m_path);
        Recordset asetus = db.openRecordset(QStringLiteral("Asetus"), Recordset::Table);
        // A fresh database has no row in Asetus, so the recordset opens at its end, and both
        // moving to the first record and reading a field are refused.
        QVERIFY(asetus.eof());
        QCOMPARE(expectError([&] { asetus.moveFirst(); }), int(errNoCurrentRecord));
        QCOMPARE(expectError([&] { asetus.field(QStringLiteral("viimkäyttäjä")); }), int(errNoCurrentRecord));

        // A table recordset sees what another one adds after it was opened.
        Recordset other = db.openRecordset(QStringLiteral("Asetus"), Recordset::Table);
        other.addNew();
        other.setField(QStringLiteral("viimkäyttäjä"), 42);
        other.update();
        // The recordset opened on the empty table is the one that moves here, without being opened
        // again.
        asetus.moveFirst();
        QCOMPARE(asetus.field(QStringLiteral("viimkäyttäjä")).toInt(), 42);

        const int a = addUser(db, QStringLiteral("A"));
        const int b = addUser(db, QStringLiteral("B"));
        // Three weeks of 14 lessons are made, 42 rows in all, which the walk at the end of this
        // test counts.
        addWeek(db, a, 1);
        addWeek(db, b, 1);
        addWeek(db, b, 2);
        Recordset t = db.openRecordset(QStringLiteral("tunnit"), Recordset::Table);
        // The index has to be chosen first: it gives seek() its key fields and the walk below its
        // order.
        t.setIndex(QStringLiteral("kidviikko"));
        t.seek(QStringLiteral("="), b, 2);
        QVERIFY(!t.noMatch());
        QCOMPARE(t.field(QStringLiteral("kid")).toInt(), b);
        QCOMPARE(t.field(QStringLiteral("viikko")).toInt(), 2);
        // A seek with the first key field alone finds the first row of that user in index order,
        // so of weeks 1 and 2 it lands on week 1.
        t.seek(QStringLiteral("="), b);
        QVERIFY(!t.noMatch());
        QCOMPARE(t.field(QStringLiteral("viikko")).toInt(), 1);
        // User A has week 1 only. With two key fields given, both must match; the nearest row,
        // which belongs to B, must not be taken.
        t.seek(QStringLiteral("="), a, 2);
        QVERIFY(t.noMatch());
        t.seek(QStringLiteral("="), 999);
        QVERIFY(t.noMatch());

        // move next walks in index order to the end
        t.moveFirst();
        // Counts the rows while checking their order. lastKid starts at -1, below the kids in the
        // table, so that the first row passes, and from then on the kid may stay the same or grow.
        int n = 0;
        int lastKid = -1;
        while (!t.eof()) {
            QVERIFY(t.field(QStringLiteral("kid")).toInt() >= lastKid);
            lastKid = t.field(QStringLiteral("kid")).toInt();
            t.moveNext();
            ++n;
        }
        // 3 weeks * 14 lessons: the walk neither skips nor repeats rows where one week or user
        // changes to the next.
        QCOMPARE(n, 42);
    }

    // The hardest case for the counter: it has given out number 1, but the user table has no row
    // from which a compacted copy could work that out. The counter itself must be kept in the file
    // and carried over.
    void anAbandonedFirstAddOnAFreshFileUsesUpItsNumber()
    {
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            Recordset rs = db.openRecordset(QStringLiteral("käyttäjä"), Recordset::Table);
            rs.addNew();
            QCOMPARE(rs.field(QStringLiteral("kid")).toInt(), 1);
            // Closing without update() drops the record that was being added.
            rs.close();
            db.close();
        }
        const QString bak = m_dir.filePath(QStringLiteral("vuoro.bak"));
        // The file is moved away first, since compact() refuses a destination that exists. The
        // database is closed by then, so the whole of it is in this one file.
        QVERIFY(QFile::rename(m_path, bak));
        defaultWorkspace().compact(bak, m_path, startupLocale);
        Database db = defaultWorkspace().openDatabase(m_path);
        // 1 went to the abandoned add, so the first user who is really stored gets 2.
        QCOMPARE(addUser(db, QStringLiteral("ENSIMMÄINEN")), 2);
        db.close();
        QFile::remove(bak);
    }

    void counterIsReadableDuringAddAndNeverReused()
    {
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            Recordset rs = db.openRecordset(QStringLiteral("käyttäjä"), Recordset::Table);
            rs.addNew();
            const int first = rs.field(QStringLiteral("kid")).toInt();
            QVERIFY(first > 0);
            rs.setField(QStringLiteral("nimi"), QStringLiteral("EKA"));
            rs.update();
            // Read from the file, where update() must have stored the very number that was shown
            // during the add.
            QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT kid FROM käyttäjä WHERE nimi='EKA'")),
                     QString::number(first));
            // An abandoned add still uses up its number.
            rs.addNew();
            const int abandoned = rs.field(QStringLiteral("kid")).toInt();
            // On a fresh file the numbers run like this: EKA has 1, the abandoned add takes 2, and
            // TOKA, added through another recordset while this add is still open, gets 3.
            QCOMPARE(abandoned, first + 1);
            const int second = addUser(db, QStringLiteral("TOKA"));
            QCOMPARE(second, first + 2);
            // Deleting the newest user does not free its number.
            rs.setIndex(QStringLiteral("PrimaryKey"));
            // The seek leaves the unfinished add behind and goes to the newest user, whose row is
            // then deleted. EKA is the only user left, although 3 numbers have been used.
            rs.seek(QStringLiteral("="), second);
            rs.deleteRecord();
            rs.close();
            db.close();
        }
        const QString bak = m_dir.filePath(QStringLiteral("vuoro.bak"));
        QVERIFY(QFile::rename(m_path, bak));
        defaultWorkspace().compact(bak, m_path, startupLocale);
        Database db = defaultWorkspace().openDatabase(m_path);
        // The expected number comes from SQLite's own counter in the old file, not from the rows:
        // the counter stands at 3, so KOLMAS gets 4, while the highest kid among the rows would
        // have given 2.
        QCOMPARE(addUser(db, QStringLiteral("KOLMAS")),
                 testutil::scalar(bak, QStringLiteral("SELECT seq FROM sqlite_sequence")).toInt() + 1);
        // Guards the check above against a counter that was too low in both files: 1, 2 and 3 are
        // used, so the new kid has to be greater than 3.
        QVERIFY(testutil::scalar(m_path, QStringLiteral("SELECT max(kid) FROM käyttäjä")).toInt() > 3);
    }

    void fieldConversion_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored"); // empty: refused
        // 0 when the value is accepted. This column decides what the test does: the stored text is
        // looked at only when no error is expected.
        QTest::addColumn<int>("error");

        const QString t = QStringLiteral("tunnit");
        const QString k = QStringLiteral("käyttäjä");
        // The hour may have one digit and the seconds may be left out, and the time is stored with
        // both filled in: 7:00 becomes 07:00:00.
        QTest::newRow("time 7:00") << t << "klo" << QVariant(QStringLiteral("7:00")) << "07:00:00" << 0;
        QTest::newRow("time 8:30") << t << "klo" << QVariant(QStringLiteral("8:30")) << "08:30:00" << 0;
        QTest::newRow("time 23:59:59") << t << "klo" << QVariant(QStringLiteral("23:59:59")) << "23:59:59" << 0;
        QTest::newRow("time QTime") << t << "klo" << QVariant(QTime(10, 15)) << "10:15:00" << 0;
        // The refused times differ in kind: 9:99 and 24:00 have the right shape but are out of
        // range, 8:3 has a minute of one digit, and 830 has no colon.
        QTest::newRow("time 9:99") << t << "klo" << QVariant(QStringLiteral("9:99")) << "" << int(errDataConversion);
        QTest::newRow("time 8::3") << t << "klo" << QVariant(QStringLiteral("8::3")) << "" << int(errDataConversion);
        QTest::newRow("time 12345:00") << t << "klo" << QVariant(QStringLiteral("12345:00")) << ""
                                       << int(errDataConversion);
        QTest::newRow("time 8:3") << t << "klo" << QVariant(QStringLiteral("8:3")) << "" << int(errDataConversion);
        QTest::newRow("time 830") << t << "klo" << QVariant(QStringLiteral("830")) << "" << int(errDataConversion);
        QTest::newRow("time abc") << t << "klo" << QVariant(QStringLiteral("abc")) << "" << int(errDataConversion);
        QTest::newRow("time empty") << t << "klo" << QVariant(QString()) << "" << int(errDataConversion);
        QTest::newRow("time 24:00") << t << "klo" << QVariant(QStringLiteral("24:00")) << "" << int(errDataConversion);
        QTest::newRow("int16 text") << t << "tunti" << QVariant(QStringLiteral("14")) << "14" << 0;
        // The last number that fits 16 bits, 2^15 - 1, and the first that does not. The second
        // must be refused, as narrowing would turn 32768 into -32768.
        QTest::newRow("int16 max") << t << "viikko" << QVariant(32767) << "32767" << 0;
        QTest::newRow("int16 over") << t << "viikko" << QVariant(32768) << "" << int(errDataConversion);
        QTest::newRow("int16 letters") << t << "viikko" << QVariant(QStringLiteral("x")) << ""
                                       << int(errDataConversion);
        // The lowest number of 32 bits, -2^31, is stored; the next row is 2^31, one above the
        // highest, and is refused.
        QTest::newRow("int32 min") << t << "kid" << QVariant(qint64(-2147483648LL)) << "-2147483648" << 0;
        QTest::newRow("int32 over") << t << "kid" << QVariant(qint64(2147483648LL)) << "" << int(errDataConversion);
        // The quotes, the percent sign, the semicolon and the dashes all mean something to SQL or
        // to text formatting. They must come back as they were typed, so the value may not become
        // part of a statement.
        QTest::newRow("day text") << t << "Maanantai" << QVariant(QStringLiteral("Äidinkieli 'A' %; --"))
                                  << "Äidinkieli 'A' %; --" << 0;
        // The limit is in characters, not in bytes: 255 times ö takes 510 bytes in UTF-8 and still
        // fits. The row after this has one character more and is refused.
        QTest::newRow("day 255") << t << "Perjantai" << QVariant(QString(255, QChar(0xF6))) << QString(255, QChar(0xF6))
                                 << 0;
        QTest::newRow("day 256") << t << "Perjantai" << QVariant(QString(256, QLatin1Char('a'))) << ""
                                 << int(errFieldTooSmall);
        // The same pair of rows for the shorter name field: 50 letters Ä, which are 100 bytes,
        // fit, and 51 letters do not.
        QTest::newRow("name 50") << k << "nimi" << QVariant(QString(50, QChar(0xC4))) << QString(50, QChar(0xC4)) << 0;
        QTest::newRow("name 51") << k << "nimi" << QVariant(QString(51, QLatin1Char('A'))) << ""
                                 << int(errFieldTooSmall);
        // An empty name is a value like others, unlike the empty time above, which is refused.
        QTest::newRow("name empty") << k << "nimi" << QVariant(QStringLiteral("")) << "" << 0;
    }

    void fieldConversion()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(int, error);
        Database db = defaultWorkspace().openDatabase(m_path);
        Recordset rs = db.openRecordset(table, Recordset::Table);
        // A value can be set only in a record that is being added or edited, so an add is begun,
        // and the refusal is expected from setField() already and not from update().
        rs.addNew();
        const int got = expectError([&] { rs.setField(field, value); });
        QCOMPARE(got, error);
        if (error)
            return;
        rs.update();
        // The row just added is the only one in its table, so the query needs no condition. Both
        // names are filled in by one call of arg(), which does not search the inserted text again.
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(field, table)), stored);
    }

    void storedQueries()
    {
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            const int a = addUser(db, QStringLiteral("A"));
            const int b = addUser(db, QStringLiteral("B"));
            addWeek(db, a, 1);
            addWeek(db, a, 2);
            addWeek(db, b, 1);
            QCOMPARE(expectError([&] { db.deleteQueryDef(QStringLiteral("qTmp")); }), int(errQueryNotFound));
            db.createQueryDef(QStringLiteral("qTmp"), deleteQuery(a));
            // The name differs from the stored one by its case alone and still counts as taken.
            QCOMPARE(expectError([&] { db.createQueryDef(QStringLiteral("QTMP"), QStringLiteral("x")); }),
                     int(errQueryExists));
            // The text comes back exactly as deleteQuery() wrote it. That matters because a stored
            // query runs only in this form, as the next test shows.
            QCOMPARE(db.queryDefSql(QStringLiteral("QTMP")),
                     QStringLiteral("DELETE kId FROM Tunnit WHERE kId=%1;").arg(a));
            db.executeQueryDef(QStringLiteral("qtmp"));
            QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(a)),
                     QStringLiteral("0"));
            // B's week is untouched: the condition of the query was obeyed, not just its table.
            QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(b)),
                     QStringLiteral("14"));
            // Only action queries run.
            QCOMPARE(expectError([&] { db.execute(QStringLiteral("SELECT * FROM tunnit")); }), int(errNotSupported));
            // The first statement would be harmless to the structure, the second would drop the
            // table. The text must be refused as a whole, before its first part runs.
            QCOMPARE(expectError([&] { db.execute(QStringLiteral("DELETE FROM tunnit; DROP TABLE tunnit")); }),
                     int(errNotSupported));
            db.close();
        }
        {
            // Kept in the file, across reopening and compaction.
            const QString bak = m_dir.filePath(QStringLiteral("vuoro.bak"));
            // The previous block has closed the database, so the file can be moved and compacted;
            // the query was stored in the file and has to come along.
            QVERIFY(QFile::rename(m_path, bak));
            defaultWorkspace().compact(bak, m_path, startupLocale);
            Database db = defaultWorkspace().openDatabase(m_path);
            QVERIFY(db.queryDefSql(QStringLiteral("qTmp")).startsWith(QStringLiteral("DELETE kId FROM Tunnit")));
            db.deleteQueryDef(QStringLiteral("qTmp"));
            QCOMPARE(expectError([&] { db.queryDefSql(QStringLiteral("qTmp")); }), int(errQueryNotFound));
            // The stored query's table never shows among the program's tables
            // read by the timetable query.
            RowSet rows(db, timetableQuery(1, 1));
            // User 1 is A, whose lessons were deleted above, so the row set is empty; its nine
            // columns are known all the same, as they come from the query and not from the rows.
            QCOMPARE(rows.columnCount(), 9);
        }
    }

    // One row for each way in which a text can come near the accepted one. A %1 stands for the kid
    // of user A; the test puts it in.
    void onlyTheProgramsOwnDeletionRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("runs");
        QTest::newRow("as written") << "DELETE kId FROM Tunnit WHERE kId=%1;" << true;
        QTest::newRow("names in other cases") << "delete KID from TUNNIT where Kid=%1;" << true;
        // The form is exact: the semicolon belongs to it and nothing may follow, not even the line
        // break of the next row.
        QTest::newRow("no semicolon") << "DELETE kId FROM Tunnit WHERE kId=%1" << false;
        QTest::newRow("a line after it") << "DELETE kId FROM Tunnit WHERE kId=%1;\n" << false;
        QTest::newRow("a leading zero") << "DELETE kId FROM Tunnit WHERE kId=0%1;" << false;
        QTest::newRow("a second statement") << "DELETE kId FROM Tunnit WHERE kId=%1; DROP TABLE tunnit" << false;
        QTest::newRow("more in the condition") << "DELETE kId FROM Tunnit WHERE kId=%1 OR 1=1;" << false;
        QTest::newRow("another field") << "DELETE kId FROM Tunnit WHERE viikko=1;" << false;
        QTest::newRow("another table") << "DELETE kId FROM käyttäjä WHERE kId=%1;" << false;
        // 4294967297 is 2^32 + 1. Cut to 32 bits it would be 1, which is the kid of A on a fresh
        // file, so a careless conversion would delete A's lessons.
        QTest::newRow("beyond 32 bits") << "DELETE kId FROM Tunnit WHERE kId=4294967297;" << false;
        QTest::newRow("plain SQL") << "DELETE FROM tunnit" << false;
        // VACUUM INTO writes a copy of the database to a path of its choice, which shows that a
        // stored text could reach beyond the tables if it were run as it stands.
        QTest::newRow("a copy elsewhere") << "VACUUM INTO '/tmp/kopio.mdb'" << false;
    }

    void onlyTheProgramsOwnDeletionRuns()
    {
        QFETCH(QString, text);
        QFETCH(bool, runs);
        Database db = defaultWorkspace().openDatabase(m_path);
        const int a = addUser(db, QStringLiteral("A"));
        const int b = addUser(db, QStringLiteral("B"));
        addWeek(db, a, 1);
        addWeek(db, b, 1);
        // The rows of B as they were; whatever the text does, they have to be the same afterwards.
        const auto others = testutil::rows(m_path, QStringLiteral("SELECT * FROM tunnit WHERE kid <> %1").arg(a));
        // Storing takes a text of any form; the refusal comes when the query is run. For a text
        // without %1, arg() changes nothing and Qt logs a warning, which does no harm here.
        db.createQueryDef(QStringLiteral("qTmp"), text.arg(a));
        const int error = expectError([&] { db.executeQueryDef(QStringLiteral("QTMP")); });
        QCOMPARE(error, runs ? 0 : int(errNotSupported));
        // A refused text has to leave all 14 lessons of A in place, so an error reported after a
        // partial run would show.
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(a)),
                 runs ? QStringLiteral("0") : QStringLiteral("14"));
        QCOMPARE(testutil::rows(m_path, QStringLiteral("SELECT * FROM tunnit WHERE kid <> %1").arg(a)), others);
        // Looks for the table itself, since counting rows would not tell an emptied table from one
        // that was dropped and made again.
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = 'tunnit'")),
                 QStringLiteral("1"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/kopio.mdb")) || runs);
    }

    void queryNamesFoldedAndKeptOnce()
    {
        // A table of an earlier build, with a name stored twice in two cases
        // and a name that is no text.
        testutil::sql(m_path, QStringLiteral("CREATE TABLE engine_queries (name TEXT NOT NULL, sql TEXT NOT NULL);"
                                             "INSERT INTO engine_queries VALUES ('qtmp', 'a'), ('QTMP', 'b'), "
                                             "(CAST('qTmp' AS BLOB), 'c'), ('Äiti', 'd'), ('äITI', 'e')"));
        Database db = defaultWorkspace().openDatabase(m_path);
        // Of the two names that fold to qtmp, the row stored first wins, so the answer is a and
        // not b. The row whose name is a BLOB is passed over.
        QCOMPARE(db.queryDefSql(QStringLiteral("qTmp")), QStringLiteral("a"));
        // The same with a letter beyond ASCII: Äiti and äITI fold to one name, and the earlier row
        // gives d.
        QCOMPARE(db.queryDefSql(QStringLiteral("ÄITI")), QStringLiteral("d"));
        db.deleteQueryDef(QStringLiteral("Qtmp")); // both of them
        QCOMPARE(expectError([&] { db.queryDefSql(QStringLiteral("qtmp")); }), int(errQueryNotFound));
        QCOMPARE(expectError([&] { db.deleteQueryDef(QStringLiteral("qtmp")); }), int(errQueryNotFound));
        // The name is free again once both rows are gone, so the deletion must have removed the
        // duplicate as well as the row that was read.
        db.createQueryDef(QStringLiteral("qTmp"), deleteQuery(5));
        QCOMPARE(expectError([&] { db.createQueryDef(QStringLiteral("äiti"), QStringLiteral("x")); }),
                 int(errQueryExists));
        // The table now keeps each folded name once, also against a writer
        // that goes around the store.
        QCOMPARE(
            testutil::rows(m_path, QStringLiteral("SELECT name, sql FROM engine_queries WHERE typeof(name) = 'text' "
                                                  "ORDER BY rowid")),
            std::vector<QStringList>({{"Äiti", "d"}, {"qTmp", deleteQuery(5)}}));
        // Raw SQL goes around the store, so it must be the database that refuses. The third value
        // is the folded name, which the new row qTmp already has.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            testutil::sql(m_path, QStringLiteral("INSERT INTO engine_queries VALUES ('QTMP', 'x', 'qtmp')")));
        db.close();
    }

    // The table of stored queries is the store's own: whatever another tool
    // made of it refuses no file, and a compacted copy has it afresh with
    // the store's own rows alone.
    void foreignQueryRowsAreLeftOut_data()
    {
        // SQL that is run on the file once the store has made its table there and stored qTmp in
        // it. The table then has the three columns name, sql and folded.
        QTest::addColumn<QString>("muutos");
        QTest::newRow("a name that is a BLOB") << "INSERT INTO engine_queries VALUES (CAST('qTmp' AS BLOB), 'x', NULL)";
        QTest::newRow("a text that is a BLOB") << "INSERT INTO engine_queries VALUES ('muu', x'05', NULL)";
        // In SQLite a real column with one of these three names hides the row identity behind it.
        // With all three taken, no name is left to reach it by, so reading the rows must not
        // depend on it.
        QTest::newRow("columns that shadow the row identity")
            << "ALTER TABLE engine_queries ADD COLUMN rowid; ALTER TABLE engine_queries ADD COLUMN oid; "
               "ALTER TABLE engine_queries ADD COLUMN _rowid_";
        // This index does not belong to the store's table, and a copy has to be without it.
        QTest::newRow("an index on an expression") << "CREATE INDEX lauseke ON engine_queries(length(sql), name)";
        // The table is made again in other letter case, without a row identity and without the
        // folded column. Its first row is a proper query, which must be kept, and its second has a
        // BLOB for a name.
        QTest::newRow("without row identity")
            << "DROP TABLE engine_queries; CREATE TABLE ENGINE_QUERIES (name TEXT PRIMARY KEY, sql TEXT) WITHOUT "
               "ROWID; "
               "INSERT INTO ENGINE_QUERIES VALUES ('qTmp', 'DELETE kId FROM Tunnit WHERE kId=5;'), (x'00', 'x')";
        // There is nothing here to read a name or a text from, so the copy is expected to have an
        // empty table.
        QTest::newRow("no such columns") << "DROP TABLE engine_queries; CREATE TABLE engine_queries (a, b)";
    }

    void foreignQueryRowsAreLeftOut()
    {
        QFETCH(QString, muutos);
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            db.createQueryDef(QStringLiteral("qTmp"), deleteQuery(5));
        }
        testutil::sql(m_path, muutos);
        const QString kopio = m_dir.filePath(QStringLiteral("kopio.mdb"));
        // kopio.mdb does not exist yet, so the copy can be installed at once. The installed file
        // stays when the temporary Compaction ends.
        defaultWorkspace().checkAndCompact(m_path, kopio, startupLocale).install();
        // True when the store's own query can still be read after the change. The case with the
        // columns a and b is the one where it is lost, and it is recognised by its text.
        const bool omaJai = !muutos.contains(QStringLiteral("(a, b)"));
        // The third column shows that the folded name is written anew: the row made without that
        // column comes out with qtmp as well.
        QCOMPARE(testutil::rows(kopio, QStringLiteral("SELECT name, sql, folded FROM engine_queries")),
                 omaJai ? std::vector<QStringList>({{"qTmp", deleteQuery(5), "qtmp"}}) : std::vector<QStringList>());
        // Lists what belongs to the table besides the table itself. Only the store's unique index
        // may be there, so the foreign index named lauseke would show.
        QCOMPARE(testutil::scalar(kopio, QStringLiteral("SELECT group_concat(name) FROM sqlite_schema WHERE "
                                                        "tbl_name = 'engine_queries' AND type <> 'table'")),
                 QStringLiteral("engine_queries_folded"));
        // The copy must pass the same check as its source, since the next start would meet the
        // copy.
        check(kopio);
        Database db = defaultWorkspace().openDatabase(kopio);
        if (omaJai)
            QCOMPARE(db.queryDefSql(QStringLiteral("QTMP")), deleteQuery(5));
        else
            QCOMPARE(expectError([&] { db.queryDefSql(QStringLiteral("QTMP")); }), int(errQueryNotFound));
    }

    void hostileStructureWithoutTheCheck()
    {
        // Opened straight, as the data control does: the store copes with
        // what the check would refuse.
        int a = 0;
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            a = addUser(db, QStringLiteral("A"));
            addWeek(db, a, 1);
            addWeek(db, addUser(db, QStringLiteral("B")), 1);
        }
        testutil::sql(m_path,
                      QStringLiteral("ALTER TABLE tunnit ADD COLUMN _rowid_ INTEGER DEFAULT 1;"
                                     "DROP INDEX PrimaryKey; CREATE UNIQUE INDEX \"PrimaryKey\" ON \"käyttäjä\"(kid+0);"
                                     "CREATE INDEX puoliksi ON tunnit(kid, viikko+0);"
                                     "PRAGMA ignore_check_constraints = ON;"
                                     "UPDATE käyttäjä SET taustaid = 99999 WHERE kid = %1")
                          .arg(a));
        Database db = defaultWorkspace().openDatabase(m_path);
        {
            Recordset rs = db.openRecordset(QStringLiteral("käyttäjä"), Recordset::Table);
            // An index over an expression has no field to seek by, so although its name is right
            // it is treated as not found.
            QCOMPARE(expectError([&] { rs.setIndex(QStringLiteral("PrimaryKey")); }), int(errItemNotFound));
            Recordset t = db.openRecordset(QStringLiteral("tunnit"), Recordset::Table);
            // One plain field is not enough: kid could be sought by, but the second part is an
            // expression, and the whole index is refused.
            QCOMPARE(expectError([&] { t.setIndex(QStringLiteral("puoliksi")); }), int(errItemNotFound));
            // A number too large for its field is read whole, not narrowed.
            rs.moveFirst();
            // Reading gives the stored number as it is, while convertForField() refuses the same
            // number for the same field. Narrowing it when reading would show a wrong value that
            // looks like a proper one.
            QCOMPARE(rs.field(QStringLiteral("taustaid")).toLongLong(), 99999);
            QCOMPARE(expectError([&] { convertForField(rs.fields()[2], rs.field(QStringLiteral("taustaid"))); }),
                     int(errDataConversion));
        }
        // One typed cell changes one row, though a column shadows _rowid_.
        RowSet rows(db, timetableQuery(a, 1));
        // Row 2 is the third lesson and column 4 is Maanantai. An UPDATE that found its row by the
        // name _rowid_ would meet the added column, which is 1 in all 28 rows, and change the lot.
        rows.setValue(2, 4, QStringLiteral("Vain tämä"));
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM tunnit WHERE Maanantai = 'Vain tämä'")),
                 QStringLiteral("1"));
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT tunti FROM tunnit WHERE Maanantai = 'Vain tämä'")),
                 QStringLiteral("3"));
    }

    void compaction()
    {
        const QString bak = m_dir.filePath(QStringLiteral("vuoro.bak"));
        int kid = 0;
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            kid = addUser(db, QStringLiteral("PEKKA"), 4);
            addWeek(db, kid, 1);
            addWeek(db, kid, 2);
            db.createQueryDef(QStringLiteral("qTmp"), deleteQuery(77));
            db.close();
        }
        // Taken in row order, so that the comparison after the compaction also notices rows that
        // changed places.
        const auto before = testutil::rows(m_path, QStringLiteral("SELECT * FROM tunnit ORDER BY rowid"));
        // The rename below moves the main file alone. Changes still waiting in the -wal file would
        // be left behind under the old name, so the log must be emptied into the database first.
        defaultWorkspace().bringToRest(m_path);
        QVERIFY(!QFileInfo::exists(m_path + QStringLiteral("-wal")));
        QVERIFY(QFile::rename(m_path, bak));

        // Neither locale is accepted: the first has the right LANGID without the rest of the text,
        // the second has the full form with another LANGID. The check after them shows that a
        // refusal leaves no destination file.
        QCOMPARE(expectError([&] { defaultWorkspace().compact(bak, m_path, QStringLiteral("LANGID=0x040B")); }),
                 int(errBadLocale));
        QCOMPARE(expectError([&] {
                     defaultWorkspace().compact(bak, m_path, QStringLiteral(";LANGID=0x04;CP=1252;COUNTRY=0"));
                 }),
                 int(errBadLocale));
        QVERIFY(!QFileInfo::exists(m_path));
        // A missing source is reported as such, and here too no destination may appear.
        QCOMPARE(expectError([&] {
                     defaultWorkspace().compact(m_dir.filePath(QStringLiteral("ei.bak")), m_path, startupLocale);
                 }),
                 int(errDatabaseNotFound));
        QVERIFY(!QFileInfo::exists(m_path));

        defaultWorkspace().compact(bak, m_path, startupLocale);
        // The source stays: compaction makes a second file and leaves the backup alone.
        QVERIFY(QFileInfo::exists(bak));
        QCOMPARE(testutil::rows(m_path, QStringLiteral("SELECT * FROM tunnit ORDER BY rowid")), before);
        // Two weeks of 14 lessons. This keeps the comparison above from passing with two empty
        // lists.
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM tunnit")), QStringLiteral("28"));
        // The statements that made the tables and indexes must be the same text in both files, so
        // the copy keeps the types, constraints and keys along with the rows.
        QCOMPARE(testutil::rows(
                     m_path, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name IN "
                                            "('käyttäjä','tunnit','Asetus','PrimaryKey','kidviikko') ORDER BY name")),
                 testutil::rows(
                     bak, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name IN "
                                         "('käyttäjä','tunnit','Asetus','PrimaryKey','kidviikko') ORDER BY name")));
        // No temporary file is left beside the destination.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            QCOMPARE(testutil::collatingOrder(m_path), QStringLiteral("0x040B"));
            QVERIFY(!db.queryDefSql(QStringLiteral("qTmp")).isEmpty());
            // The copy goes on counting where the old file stopped: PEKKA was the last user, and
            // the next one gets the number after his.
            QCOMPARE(addUser(db, QStringLiteral("UUSI")), kid + 1);
            db.close();
        }
        // An existing destination is refused and both files stay as they were.
        const QByteArray destBytes = [&] {
            QFile f(m_path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // The bytes were read after the database was closed, so a difference from here on can come
        // only from the refused compaction.
        QCOMPARE(expectError([&] { defaultWorkspace().compact(bak, m_path, startupLocale); }),
                 int(errDestinationExists));
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), destBytes);
        // Other tools read the compacted file: it declares no collation of its own.
        QVERIFY(!testutil::scalar(m_path, QStringLiteral("SELECT group_concat(sql) FROM sqlite_schema"))
                     .contains(QStringLiteral("COLLATE")));
    }

    // The check beside the compaction: a copy is made only of a file that
    // passes the integrity check, and a damage that the copy would carry
    // along costs no file.
    void checkAndCompactCopiesOnlyAnIntactFile()
    {
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            addWeek(db, addUser(db, QStringLiteral("EKA")), 1);
            addWeek(db, addUser(db, QStringLiteral("TOKA")), 1);
            db.close();
        }
        const auto before = testutil::rows(m_path, QStringLiteral("SELECT * FROM tunnit ORDER BY rowid"));
        {
            Compaction c = defaultWorkspace().checkAndCompact(m_path, m_path, startupLocale);
            // Source and destination are the same path here, so the copy has to be made under a
            // name of its own, which copyPath() tells.
            QVERIFY(QFileInfo::exists(c.copyPath()));
            QCOMPARE(testutil::rows(c.copyPath(), QStringLiteral("SELECT * FROM tunnit ORDER BY rowid")), before);
            // The destination is still there: the copy waits.
            QCOMPARE(expectError([&] { c.install(); }), int(errDestinationExists));
            // Moving the old file away makes room for the copy. The same object is then installed:
            // the refused attempt must have kept the copy for a second try.
            QVERIFY(QFile::rename(m_path, m_dir.filePath(QStringLiteral("vuoro.bak"))));
            c.install();
            // After install() the name of the copy is gone, as the file has become vuoro.mdb.
            QVERIFY(!QFileInfo::exists(c.copyPath()));
        }
        QCOMPARE(testutil::rows(m_path, QStringLiteral("SELECT * FROM tunnit ORDER BY rowid")), before);
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT value FROM engine_properties WHERE key = 'LANGID'")),
                 QStringLiteral("0x040B"));
        // The exact list, in the name order that QDir gives by default: the backup and the new
        // file, with no log or copy beside them.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("vuoro.bak"), QStringLiteral("vuoro.mdb")}));
        // A copy that is not installed goes with its object.
        {
            Compaction c = defaultWorkspace().checkAndCompact(m_path, m_path, startupLocale);
            QVERIFY(QFileInfo::exists(c.copyPath()));
        }
        // The same two files as before: the copy that was seen inside the block is gone.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

        // Two lessons out of order: every row still copies, but the check fails.
        testutil::swapFirstCells(m_path, QStringLiteral("tunnit"));
        // Shows that the damage is of the quiet kind: all 28 rows can still be read, so copying
        // them would raise no error, and only the integrity check can tell.
        QCOMPARE(testutil::rows(m_path, QStringLiteral("SELECT count(*) FROM tunnit")).at(0).at(0),
                 QStringLiteral("28"));
        QCOMPARE(expectError([&] { defaultWorkspace().checkAndCompact(m_path, m_path, startupLocale); }),
                 int(errDamaged));
        // The refused file has not left a copy beside it.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QCOMPARE(expectError([&] {
                     defaultWorkspace().checkAndCompact(m_dir.filePath(QStringLiteral("ei.mdb")), m_path,
                                                        startupLocale);
                 }),
                 int(errDatabaseNotFound));
    }

    // A file with no log or journal beside it is at rest already: bringing it
    // to rest writes nothing, and it keeps its journal mode. The compacted
    // copy is in WAL mode from the start, so opening it for work switches
    // nothing either.
    void noJournalModeSwitchesOnAFileAtRest()
    {
        // The whole file, or nothing if it cannot be opened. Comparing bytes shows a write that
        // leaves the rows as they were, such as a change of the journal mode in the header.
        auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            addUser(db, QStringLiteral("LEPO"));
            db.close();
        }
        // When the last connection closes, SQLite carries the log into the database and removes
        // it, so this file is at rest though it is in WAL mode.
        QVERIFY(!QFileInfo::exists(m_path + QStringLiteral("-wal")));
        const QByteArray atRest = bytes(m_path);
        // Byte 18 of the SQLite header is the write version of the file format: 2 for WAL, 1 for a
        // rollback journal. Byte 19, checked on the copy below, is the read version.
        QCOMPARE(int(atRest[18]), 2); // WAL
        defaultWorkspace().bringToRest(m_path);
        QCOMPARE(bytes(m_path), atRest);

        const QString bak = m_dir.filePath(QStringLiteral("vuoro.bak"));
        QVERIFY(QFile::rename(m_path, bak));
        defaultWorkspace().compact(bak, m_path, startupLocale);
        const QByteArray copy = bytes(m_path);
        QCOMPARE(int(copy[18]), 2);
        QCOMPARE(int(copy[19]), 2);
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            // Something is really read, as opening alone might not touch the file; still not one
            // byte of it may change.
            db.openRecordset(QStringLiteral("käyttäjä")).moveFirst();
            db.close();
        }
        QCOMPARE(bytes(m_path), copy);
    }

    void weekTemplateAndQueries()
    {
        // Compared letter by letter, since the text of a query is what the store works from.
        QCOMPARE(timetableQuery(12, 2),
                 QStringLiteral("SELECT * FROM TUNNIT WHERE KID=12 And Viikko=2 ORDER BY TUNTI;"));
        QCOMPARE(timetableQuery(-5, 1),
                 QStringLiteral("SELECT * FROM TUNNIT WHERE KID=-5 And Viikko=1 ORDER BY TUNTI;"));
        // This is the one form in which a deletion runs, so a change of this text has to go
        // together with the rule that accepts it.
        QCOMPARE(deleteQuery(3), QStringLiteral("DELETE kId FROM Tunnit WHERE kId=3;"));

        Database db = defaultWorkspace().openDatabase(m_path);
        const int a = addUser(db, QStringLiteral("A"));
        const int b = addUser(db, QStringLiteral("B"));
        addWeek(db, a, 1);
        addWeek(db, a, 1); // a second display creates nothing
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM tunnit")), QStringLiteral("14"));
        // Week 1 as it stands before week 2 is made; the new week must not change or replace it.
        const auto aWeek = testutil::rows(m_path, QStringLiteral("SELECT * FROM tunnit ORDER BY rowid"));
        addWeek(db, a, 2);
        QCOMPARE(testutil::rows(m_path, QStringLiteral("SELECT * FROM tunnit WHERE viikko=1 ORDER BY rowid")), aWeek);
        addWeek(db, b, 1);

        RowSet rows(db, timetableQuery(a, 2));
        QCOMPARE(rows.rowCount(), 14);
        QCOMPARE(rows.columnCount(), 9);
        const QStringList names{"kid",     "viikko",      "tunti",   "klo",      "Maanantai",
                                "Tiistai", "Keskiviikko", "Torstai", "Perjantai"};
        // The order of the columns is fixed, as cells are addressed by number: 2 is tunti, 3 is
        // klo and 4 to 8 are the days from Monday to Friday.
        for (int c = 0; c < rows.columnCount(); ++c)
            QCOMPARE(rows.column(c).name, names[c]);
        for (int r = 0; r < 14; ++r) {
            // The template of a week: row 0 is lesson 1 at 7:00 and row 13 is lesson 14 at 20:00.
            // The days are null, not empty texts.
            QCOMPARE(rows.value(r, 2).toInt(), r + 1);
            QCOMPARE(rows.value(r, 3).toTime(), QTime(7 + r, 0));
            QVERIFY(rows.value(r, 4).isNull());
        }

        // The same deletion that a stored query may hold is accepted here directly.
        db.execute(deleteQuery(a));
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(a)),
                 QStringLiteral("0"));
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(b)),
                 QStringLiteral("14"));
    }

    void rowSetWritesBackAndRefuses()
    {
        Database db = defaultWorkspace().openDatabase(m_path);
        const int a = addUser(db, QStringLiteral("A"));
        addWeek(db, a, 1);
        DataBinding data;
        data.setDatabaseName(m_path);
        data.setRecordSource(timetableQuery(a, 1));
        data.refresh();
        // The pointer is used up to the next refresh(); after that the test asks data.rows()
        // again.
        RowSet* rows = data.rows();
        QVERIFY(rows);
        // Row 1 is the second lesson. The value is in the file as soon as setValue() returns: the
        // SQL below reads it with no further call in between.
        rows->setValue(1, 3, QStringLiteral("8:30"));
        rows->setValue(1, 4, QStringLiteral("Matikka"));
        QCOMPARE(rows->value(1, 3).toTime(), QTime(8, 30));
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT klo || '|' || Maanantai FROM tunnit WHERE tunti=2")),
                 QStringLiteral("08:30:00|Matikka"));
        // The cell is converted by the same rules as a field of a recordset: a time needs its
        // colon, and a day has room for 255 characters, not 300.
        QCOMPARE(expectError([&] { rows->setValue(1, 3, QStringLiteral("830")); }), int(errDataConversion));
        QCOMPARE(expectError([&] { rows->setValue(1, 5, QString(300, QLatin1Char('x'))); }), int(errFieldTooSmall));
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT klo FROM tunnit WHERE tunti=2")),
                 QStringLiteral("08:30:00"));

        // A change through the other connection shows at the next refresh.
        Recordset rs = db.openRecordset(QStringLiteral("tunnit"), Recordset::Table);
        rs.setIndex(QStringLiteral("kidviikko"));
        // The key fits all 14 lessons of the week, and the seek stops at the first, which the row
        // set shows as row 0.
        rs.seek(QStringLiteral("="), a, 1);
        rs.edit();
        rs.setField(QStringLiteral("Tiistai"), QStringLiteral("Kuvis"));
        rs.update();
        // The row set still has what it read at its own refresh, so the change made elsewhere is
        // not seen yet.
        QVERIFY(data.rows()->value(0, 5).isNull());
        data.refresh();
        QCOMPARE(data.rows()->value(0, 5).toString(), QStringLiteral("Kuvis"));

        // A missing file is reported when its name is set, without waiting for refresh().
        QCOMPARE(expectError([&] { data.setDatabaseName(m_dir.filePath(QStringLiteral("ei.mdb"))); }),
                 int(errDatabaseNotFound));
    }

    void dynasetReadsToTheEnd_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("dynaset") << int(Recordset::Dynaset);
        QTest::newRow("forward-only") << int(Recordset::ForwardOnly);
    }
    void dynasetReadsToTheEnd()
    {
        QFETCH(int, kind);
        Database db = defaultWorkspace().openDatabase(m_path);
        addUser(db, QStringLiteral("ANNA"), 7);
        addUser(db, QStringLiteral("BERTTA"));
        Recordset rs = db.openRecordset(QStringLiteral("Käyttäjä"), kind);
        QStringList names;
        // The recordset opens on its first record, so the loop reads before it moves.
        while (!rs.eof()) {
            names << rs.field(QStringLiteral("nimi")).toString() + QLatin1Char(' ') +
                         rs.field(QStringLiteral("taustaid")).toString();
            rs.moveNext();
        }
        QCOMPARE(names, QStringList({"ANNA 7", "BERTTA 1"}));
        QCOMPARE(expectError([&] { rs.field(QStringLiteral("nimi")); }), int(errNoCurrentRecord));
        // At the end there is no record to move on from, so one step too many is an error and does
        // not pass in silence.
        QCOMPARE(expectError([&] { rs.moveNext(); }), int(errNoCurrentRecord));
        // These kinds are for reading. The refusal is about the kind and not the position, though
        // the recordset stands past its last record here.
        QCOMPARE(expectError([&] { rs.edit(); }), int(errNotSupported));
        Recordset q = db.openRecordset(QStringLiteral("SELECT nimi FROM käyttäjä WHERE taustaid = 1"), kind);
        QCOMPARE(q.field(QStringLiteral("NIMI")).toString(), QStringLiteral("BERTTA"));
        q.moveFirst(); // still on the first record: a forward-only one may stay there
        q.moveNext();
        QVERIFY(q.eof());
        // Only a dynaset goes back.
        QCOMPARE(expectError([&] { q.moveFirst(); }), kind == Recordset::ForwardOnly ? int(errNotSupported) : 0);
        if (kind == Recordset::Dynaset)
            QCOMPARE(q.field(QStringLiteral("nimi")).toString(), QStringLiteral("BERTTA"));
        q.close();
        // A closed recordset gives another number than one that is merely past its end, which was
        // errNoCurrentRecord above.
        QCOMPARE(expectError([&] { q.field(QStringLiteral("nimi")); }), int(errNotSupported));
    }
    // What is read before a file is checked (a snapshot, a file read with
    // its log) reads no value longer than its bound: a hostile file cannot
    // make the start load a text of any size. The checked file reads it.
    void aSnapshotReadsNoValueBeyondItsBound()
    {
        const int bound = 64 * 1024;
        // The printf of SQLite repeats the letter as many times as the number says, so the two
        // values are 65536 and 65537 characters long: one at the bound and one just over it.
        testutil::sql(m_path, QStringLiteral("CREATE TABLE iso(x); INSERT INTO iso VALUES (printf('%.*c', %1, 'x')), "
                                             "(printf('%.*c', %2, 'y'))")
                                  .arg(bound)
                                  .arg(bound + 1));
        auto lengths = [](Database& db) {
            Recordset rs = db.openRecordset(QStringLiteral("SELECT x FROM iso"), Recordset::Dynaset);
            QList<int> n;
            while (!rs.eof()) {
                n << static_cast<int>(rs.field(QStringLiteral("x")).toString().size());
                rs.moveNext();
            }
            return n;
        };
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            // Opened for work, the file gives both values whole, so the errors below come from the
            // way of opening and not from the data.
            QCOMPARE(lengths(db), QList<int>({bound, bound + 1}));
        }
        Database snapshot = defaultWorkspace().openSnapshot(m_path);
        // The test asks only that reading fails, not with which number.
        QVERIFY(expectError([&] { lengths(snapshot); }) != 0);
        snapshot.close();
        Database withLog = defaultWorkspace().openWithLog(m_path);
        QVERIFY(expectError([&] { lengths(withLog); }) != 0);
    }

    void settingsPerUserAndForTheInstallation()
    {
        // A file made before the settings table existed: reading finds the
        // fallback, the first write makes the table as the schema has it.
        testutil::sql(m_path, QStringLiteral("DROP TABLE asetukset"));
        const QString schemaSql =
            QStringLiteral("SELECT sql FROM sqlite_schema WHERE name IN ('asetukset', 'kidnimi') ORDER BY name");
        {
            Database db = defaultWorkspace().openDatabase(m_path);
            // Reading from a file without the table is no error.
            QCOMPARE(readSetting(db, 5, QStringLiteral("zoom"), QStringLiteral("100")), QStringLiteral("100"));
            writeSetting(db, 5, QStringLiteral("zoom"), QStringLiteral("125"));
            writeSetting(db, 6, QStringLiteral("zoom"), QStringLiteral("80"));
            // The installation has a row of its own, kept under kid 0 as the rows below show, so
            // it does not mix with a user's.
            writeSetting(db, installationSettings, QStringLiteral("zoom"), QStringLiteral("90"));
            writeSetting(db, 5, QStringLiteral("zoom"), QStringLiteral("150")); // replaces
            db.close();
        }
        // The file to compare with is made in a folder of its own, away from the one under test.
        QTemporaryDir fresh;
        const QString made = fresh.filePath(QStringLiteral("uusi.mdb"));
        testutil::makeDatabase(made);
        // The same table and index, whatever the line breaks.
        auto shape = [&](const QString& file) {
            QStringList out;
            for (const QStringList& r : testutil::rows(file, schemaSql))
                out << r[0].simplified()
                           .replace(QStringLiteral("( "), QStringLiteral("("))
                           .replace(QStringLiteral(" )"), QStringLiteral(")"));
            return out;
        };
        // Both the table and its index must be found in the fresh file; otherwise the comparison
        // on the next line could pass with two empty lists.
        QCOMPARE(shape(made).size(), 2);
        QCOMPARE(shape(m_path), shape(made));
        QCOMPARE(testutil::rows(m_path, QStringLiteral("SELECT kid, nimi, arvo FROM asetukset ORDER BY kid")),
                 (std::vector<QStringList>{{"0", "zoom", "90"}, {"5", "zoom", "150"}, {"6", "zoom", "80"}}));

        Database db = defaultWorkspace().openDatabase(m_path);
        QCOMPARE(readSetting(db, 5, QStringLiteral("zoom")), QStringLiteral("150"));
        QCOMPARE(readSetting(db, 6, QStringLiteral("ZOOM")), QString()); // names are exact
        // User 7 has no zoom and gets the fallback of the call, not the 90 stored for the
        // installation. A caller that wants the installation's value has to ask for it.
        QCOMPARE(readSetting(db, 7, QStringLiteral("zoom"), QStringLiteral("x")), QStringLiteral("x"));
        // Too long a value is refused and the stored one stays.
        QCOMPARE(expectError([&] { writeSetting(db, 5, QStringLiteral("zoom"), QString(256, QLatin1Char('9'))); }),
                 int(errFieldTooSmall));
        // The refused text had 256 characters, and the 150 written before it is still there, so
        // the old row is not removed before the new value is known to fit.
        QCOMPARE(readSetting(db, 5, QStringLiteral("zoom")), QStringLiteral("150"));
        // The other tables are untouched.
        QCOMPARE(testutil::scalar(m_path, QStringLiteral("SELECT count(*) FROM Asetus")), QStringLiteral("0"));
    }
};

// Runs the tests under a QCoreApplication: no test here makes a window, so they need no display.
QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
