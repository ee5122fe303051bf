// SPDX-License-Identifier: GPL-3.0-or-later
// Database files that someone else wrote: whatever a file in the shared
// folder holds, or whatever lies beside it, the program runs nothing of it,
// touches nothing outside its folder and loses neither of its two files.
#include "modal.h"
#include "programfolder.h"
#include "store/viikko.h"
#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/guard.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/picture.h"
#include "toolkit/toolbar.h"
#include "users/fkayttaja.h"
#include "users/shared.h"
#include "watchdog.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <sys/stat.h>

using testutil::ProgramEnded;
using testutil::rows;
using testutil::scalar;

namespace
{

// The bytes of a regular file (through a link too); nothing for a FIFO,
// whose open would wait.
QByteArray tavut(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder with its bytes.
std::map<QString, QByteArray> kuva(const QString& folder)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out[p] = tavut(p);
    }
    return out;
}

// The three rows a user keeps: a week of fourteen lessons with something
// typed into each.
void viikko(const QString& mdb, int kid)
{
    QString sql;
    for (int t = 1; t <= 14; ++t)
        sql += QStringLiteral("INSERT INTO tunnit(kid, viikko, tunti, klo, Maanantai, Perjantai) "
                              "VALUES (%1, 1, %2, '%3:00:00', 'ma %1/%2', 'pe %1/%2');")
                   .arg(kid)
                   .arg(t)
                   .arg(6 + t, 2, 10, QLatin1Char('0'));
    testutil::sql(mdb, sql);
}

void plantQuery(const QString& mdb, const QString& nameSql, const QString& text)
{
    testutil::sql(mdb,
                  QStringLiteral("CREATE TABLE IF NOT EXISTS engine_queries (name TEXT NOT NULL, sql TEXT NOT NULL);"
                                 "INSERT INTO engine_queries(name, sql) VALUES (%1, '%2')")
                      .arg(nameSql, QString(text).replace(QLatin1Char('\''), QStringLiteral("''"))));
}

// What the users dialog does after "Kyllä": each step passed over when it
// fails. A stored query that cannot be removed (the file busy for longer
// than the wait) is left as it was: skipped here with poistoEpaonnistuu.
void poistaKuinDialogi(store::Database& db, int kid, bool poistoEpaonnistuu = false)
{
    const auto ohita = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const store::Error&) {
        }
    };
    if (!poistoEpaonnistuu)
        ohita([&] { db.deleteQueryDef(QStringLiteral("qTmp")); });
    ohita([&] { db.createQueryDef(QStringLiteral("qTmp"), store::deleteQuery(kid)); });
    ohita([&] { db.deleteUserLessons(kid); });
}

} // namespace

class TestHostile : public QObject
{
    Q_OBJECT

    std::unique_ptr<testutil::ProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_muualla; // a folder of the user's outside the program's
    std::unique_ptr<fViikkari> m_w;

    QString mdb() const { return m_folder->mdb(); }
    QString bak() const { return m_folder->bak(); }
    QString muualla(const QString& name) const { return m_muualla->filePath(name); }

    std::vector<QStringList> muidenTunnit(int poistettava)
    {
        return rows(
            mdb(), QStringLiteral("SELECT * FROM tunnit WHERE kid <> %1 ORDER BY kid, viikko, tunti").arg(poistettava));
    }

    bool kaynnista()
    {
        m_w = std::make_unique<fViikkari>();
        try {
            m_w->load();
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<testutil::ProgramFolder>();
        m_muualla = std::make_unique<QTemporaryDir>();
        QVERIFY(m_muualla->isValid());
        testutil::throwOnEnd();
        kayttajaId = 0;
        kanta.reset();
    }

    void cleanup()
    {
        if (m_w && m_w->isVisible())
            m_w->unload();
        m_w.reset();
        kanta.reset();
        toolkit::setEndProgramHook(nullptr);
        m_folder.reset();
        m_muualla.reset();
    }

    void hostileFiles_data()
    {
        QTest::addColumn<QString>("muutos"); // SQL run on vuoro.mdb; %E is the folder elsewhere
        QTest::addColumn<QString>("linkki"); // a name in the program folder made a special file, or empty
        QTest::addColumn<QString>("kohde");  // what the link points at, in the folder elsewhere; <fifo> or
                                             // <folder> make the name a FIFO or a folder instead
        QTest::addColumn<bool>("torjutaan"); // the start refuses the files
        QTest::addColumn<QString>("syy");    // a piece of the text of the question

        const QString vahinko = QStringLiteral("vahingoittunut");
        const QString linkki = QStringLiteral("symbolinen linkki");
        const QString q = QStringLiteral("CREATE TABLE engine_queries (name TEXT NOT NULL, sql TEXT NOT NULL);");
        QTest::newRow("qTmp named by a BLOB")
            << q + "INSERT INTO engine_queries VALUES (CAST('qTmp' AS BLOB), 'DELETE FROM tunnit')"
            << ""
            << "" << false << "";
        QTest::newRow("qtmp and QTMP") << q + "INSERT INTO engine_queries VALUES ('qtmp', 'DELETE FROM tunnit'), "
                                              "('QTMP', 'VACUUM INTO ''%E/kopio.mdb''')"
                                       << ""
                                       << "" << false << "";
        QTest::newRow("qTmp drops a table") << q + "INSERT INTO engine_queries VALUES ('qTmp', 'DROP TABLE tunnit')"
                                            << ""
                                            << "" << false << "";
        QTest::newRow("qTmp writes a copy elsewhere")
            << q + "INSERT INTO engine_queries VALUES ('qTmp', 'VACUUM INTO ''%E/kopio.mdb''')"
            << ""
            << "" << false << "";
        QTest::newRow("qTmp almost the program's own")
            << q + "INSERT INTO engine_queries VALUES ('qTmp', 'DELETE kId FROM Tunnit WHERE kId=2 OR 1=1;')"
            << ""
            << "" << false << "";
        // The program's own text, for another pupil's id, where a failed
        // replacement leaves it: the deletion still takes the chosen user's
        // rows alone.
        QTest::newRow("qTmp of another pupil survives")
            << q + "INSERT INTO engine_queries VALUES ('qTmp', 'DELETE kId FROM Tunnit WHERE kId=%K;')"
            << ""
            << "" << false << "";
        QTest::newRow("qTmp updates every user")
            << q + "INSERT INTO engine_queries VALUES ('QTmp', 'UPDATE tunnit SET Maanantai = ''x''')"
            << ""
            << "" << false << "";
        QTest::newRow("_rowid_ column") << "ALTER TABLE tunnit ADD COLUMN _rowid_ INTEGER DEFAULT 1"
                                        << ""
                                        << "" << true << vahinko;
        QTest::newRow("oid column") << "ALTER TABLE käyttäjä ADD COLUMN OID VARCHAR(5)"
                                    << ""
                                    << "" << true << vahinko;
        QTest::newRow("rowid column") << "ALTER TABLE Asetus ADD COLUMN rowid INTEGER"
                                      << ""
                                      << "" << true << vahinko;
        QTest::newRow("expression primary key")
            << "DROP INDEX PrimaryKey; CREATE UNIQUE INDEX \"PrimaryKey\" ON \"käyttäjä\"(kid+0)"
            << ""
            << "" << true << vahinko;
        QTest::newRow("expression in kidviikko")
            << "DROP INDEX kidviikko; CREATE INDEX kidviikko ON tunnit(kid, viikko+0)"
            << ""
            << "" << true << vahinko;
        QTest::newRow("foreign column type") << "ALTER TABLE käyttäjä ADD COLUMN kuva BLOB"
                                             << ""
                                             << "" << true << vahinko;
        QTest::newRow("lessons without row identity")
            << "DROP TABLE tunnit; CREATE TABLE tunnit (kid INTEGER, viikko SMALLINT, tunti SMALLINT, klo TIME, "
               "Maanantai VARCHAR(255), PRIMARY KEY (kid, viikko, tunti)) WITHOUT ROWID"
            << ""
            << "" << true << vahinko;
        // A second Wednesday spelled with the Kelvin sign (U+212A), which
        // folds like K for the program and not for SQLite.
        QTest::newRow("look-alike columns")
            << QStringLiteral("ALTER TABLE tunnit ADD COLUMN \"\u212Aeskiviikko\" VARCHAR(255)") << ""
            << "" << true << vahinko;
        QTest::newRow("day as a number") << "ALTER TABLE tunnit ADD COLUMN Lauantai INTEGER"
                                         << ""
                                         << "" << true << vahinko;
        QTest::newRow("first day as a number")
            << "DROP TABLE tunnit; CREATE TABLE tunnit (kid INTEGER, viikko SMALLINT, tunti SMALLINT, klo TIME, "
               "Maanantai INTEGER, Tiistai VARCHAR(255)); CREATE INDEX kidviikko ON tunnit (kid, viikko)"
            << ""
            << "" << true << vahinko;
        const QString tunnit = QStringLiteral("DROP TABLE tunnit; CREATE TABLE tunnit (kid INTEGER, viikko SMALLINT, "
                                              "tunti SMALLINT, %1); CREATE INDEX kidviikko ON tunnit (kid, viikko)");
        QTest::newRow("start time as text") << tunnit.arg("klo VARCHAR(8), Maanantai VARCHAR(255)") << ""
                                            << "" << true << vahinko;
        QTest::newRow("start time not fourth") << tunnit.arg("Maanantai VARCHAR(255), klo TIME") << ""
                                               << "" << true << vahinko;
        QTest::newRow("users without a background")
            << "DROP TABLE käyttäjä; CREATE TABLE käyttäjä (kid INTEGER PRIMARY KEY AUTOINCREMENT, nimi VARCHAR(50)); "
               "CREATE UNIQUE INDEX PrimaryKey ON käyttäjä (kid)"
            << ""
            << "" << true << vahinko;
        QTest::newRow("last user as text") << "DROP TABLE Asetus; CREATE TABLE Asetus (viimkäyttäjä VARCHAR(10))"
                                           << ""
                                           << "" << true << vahinko;
        QTest::newRow("settings without a value")
            << "DROP TABLE asetukset; CREATE TABLE asetukset (kid INTEGER, nimi VARCHAR(64))"
            << ""
            << "" << true << vahinko;
        QTest::newRow("no users table") << "DROP TABLE käyttäjä"
                                        << ""
                                        << "" << true << vahinko;
        QTest::newRow("no lessons table") << "DROP TABLE tunnit"
                                          << ""
                                          << "" << true << vahinko;
        QTest::newRow("database a link elsewhere") << ""
                                                   << "vuoro.mdb"
                                                   << "o.sqlite" << true << linkki;
        QTest::newRow("backup a link elsewhere") << ""
                                                 << "vuoro.bak"
                                                 << "o.sqlite" << true << linkki;
        QTest::newRow("journal a link to nothing yet") << ""
                                                       << "vuoro.mdb-journal"
                                                       << "uusi" << true << linkki;
        QTest::newRow("wal a link elsewhere") << ""
                                              << "vuoro.mdb-wal"
                                              << "o.sqlite" << true << linkki;
        // Beside the database: an open of a FIFO waits for a writer for ever.
        const QString erikois = QStringLiteral("tavallinen tiedosto");
        QTest::newRow("journal a FIFO") << ""
                                        << "vuoro.mdb-journal"
                                        << "<fifo>" << true << erikois;
        QTest::newRow("wal a FIFO") << ""
                                    << "vuoro.mdb-wal"
                                    << "<fifo>" << true << erikois;
        QTest::newRow("database a FIFO") << ""
                                         << "vuoro.mdb"
                                         << "<fifo>" << true << erikois;
        QTest::newRow("journal a folder") << ""
                                          << "vuoro.mdb-journal"
                                          << "<folder>" << true << erikois;
    }

    void hostileFiles()
    {
        QFETCH(QString, muutos);
        QFETCH(QString, linkki);
        QFETCH(QString, kohde);
        QFETCH(bool, torjutaan);
        QFETCH(QString, syy);

        // Three users with a week each; the last start left a backup.
        int kid[3] = {};
        for (int i = 0; i < 3; ++i) {
            kid[i] = testutil::addUser(mdb(), QStringLiteral("K%1").arg(i));
            viikko(mdb(), kid[i]);
        }
        testutil::sql(mdb(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(kid[0]));
        QVERIFY(QFile::copy(mdb(), bak()));
        // A database of the user's elsewhere, in WAL mode, and a file.
        testutil::sql(muualla(QStringLiteral("o.sqlite")),
                      QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES ('oma')"));
        {
            QFile f(muualla(QStringLiteral("muistio.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ei kenenkään muun\n");
        }
        const bool selviaa = muutos.contains(QStringLiteral("%K"));
        if (!muutos.isEmpty())
            testutil::sql(mdb(), QString(muutos)
                                     .replace(QStringLiteral("%E"), m_muualla->path())
                                     .replace(QStringLiteral("%K"), QString::number(kid[2])));
        if (!linkki.isEmpty()) {
            const QString nimi = m_folder->path(linkki);
            QFile::remove(nimi);
            if (kohde == QLatin1String("<fifo>"))
                QCOMPARE(::mkfifo(QFile::encodeName(nimi).constData(), 0600), 0);
            else if (kohde == QLatin1String("<folder>"))
                QVERIFY(QDir().mkdir(nimi));
            else
                QVERIFY(QFile::link(muualla(kohde), nimi));
        }
        const auto muuallaEnnen = kuva(m_muualla->path());
        const QByteArray kantaEnnen = tavut(mdb());
        const QByteArray varaEnnen = tavut(bak());
        const auto muidenEnnen =
            muutos.contains(QStringLiteral("engine_queries")) ? muidenTunnit(kid[1]) : std::vector<QStringList>();

        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        bool loppui = false;
        {
            const testutil::Watchdog watchdog("the start with " + std::string(QTest::currentDataTag()),
                                              std::chrono::seconds(20));
            loppui = kaynnista();
        }
        QCOMPARE(loppui, torjutaan);

        if (torjutaan) {
            // The titled retry question; both files stay exactly as they were.
            const auto shown = toolkit::MessageBoxSeam::shown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().title, QStringLiteral("Virhe tietokannan käyttöönotossa"));
            QCOMPARE(shown.first().flags, 20);
            QVERIFY2(shown.first().prompt.contains(syy), qPrintable(shown.first().prompt));
            QCOMPARE(tavut(mdb()), kantaEnnen);
            QCOMPARE(tavut(bak()), varaEnnen);
            if (!linkki.isEmpty() && !kohde.startsWith(QLatin1Char('<')))
                QVERIFY(QFileInfo(m_folder->path(linkki)).isSymLink());
        } else {
            // The start went through: the backup is the file as it was,
            // the database its compacted copy.
            QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
            QCOMPARE(tavut(bak()), kantaEnnen);
            QVERIFY(QFileInfo(mdb()).isFile());
        }
        QCOMPARE(kuva(m_muualla->path()), muuallaEnnen);

        if (muutos.contains(QStringLiteral("engine_queries"))) {
            // Nothing stored runs, neither on its own nor through a deletion.
            // The window closes first, as the program's does.
            if (m_w->isVisible())
                m_w->unload();
            m_w.reset();
            kanta.reset();
            if (torjutaan)
                QVERIFY(QFile::remove(bak())); // so that the file opens as the program would, were it let
            store::Database db = store::defaultWorkspace().openDatabase(mdb());
            if (!selviaa) {
                try {
                    db.executeQueryDef(QStringLiteral("qTmp"));
                    QFAIL("a stored text ran");
                } catch (const store::Error& e) {
                    QVERIFY(e.number() == store::errNotSupported || e.number() == store::errQueryNotFound);
                }
            }
            QCOMPARE(muidenTunnit(kid[1]), muidenEnnen);
            poistaKuinDialogi(db, kid[1], selviaa);
            QCOMPARE(muidenTunnit(kid[1]), muidenEnnen);
            QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(kid[1])),
                     QStringLiteral("0"));
            // One query of that name is left: the program's own, or the one
            // that could not be replaced.
            QCOMPARE(
                rows(mdb(), QStringLiteral("SELECT name, sql FROM engine_queries WHERE typeof(name) = 'text' "
                                           "AND lower(name) = 'qtmp'")),
                std::vector<QStringList>({{QStringLiteral("qTmp"), store::deleteQuery(selviaa ? kid[2] : kid[1])}}));
            db.close();
            QCOMPARE(kuva(m_muualla->path()), muuallaEnnen);
        }
    }

    void plantedQueryThroughTheUsersDialog()
    {
        // A query planted before the start, and one planted while the program
        // runs, as another pupil could through the shared folder.
        int kid[3] = {};
        for (int i = 0; i < 3; ++i) {
            kid[i] = testutil::addUser(mdb(), QStringLiteral("OPPILAS %1").arg(i + 1));
            viikko(mdb(), kid[i]);
        }
        testutil::sql(mdb(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(kid[0]));
        plantQuery(mdb(), QStringLiteral("'QTMP'"), QStringLiteral("DELETE FROM tunnit"));
        QVERIFY(!kaynnista());
        plantQuery(mdb(), QStringLiteral("CAST('qTmp' AS BLOB)"), QStringLiteral("DELETE FROM tunnit"));
        const auto muidenEnnen = muidenTunnit(kid[1]);

        bool kysyttiin = false;
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget* w) {
            auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->itemRect(1).center());
            QCOMPARE(kayttajaId, kid[1]);
            testutil::whenModal(QString(), [&](QWidget* box) {
                auto* mb = qobject_cast<QMessageBox*>(box);
                QVERIFY(mb);
                kysyttiin = mb->text().contains(QStringLiteral("OPPILAS 2"));
                QTest::mouseClick(mb->button(QMessageBox::Yes), Qt::LeftButton);
            });
            toolkit::MessageBoxSeam::allowRealBoxes(1);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cPoista")), Qt::LeftButton);
            QCOMPARE(lista->listCount(), 2);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        QTest::mouseClick(fViikkariSisus(*m_w).Toolbar2()->button(QStringLiteral("Kayttaja")), Qt::LeftButton);
        QVERIFY(kysyttiin);
        QCOMPARE(muidenTunnit(kid[1]), muidenEnnen);
        QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(kid[1])),
                 QStringLiteral("0"));
        QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM käyttäjä WHERE kid=%1").arg(kid[1])),
                 QStringLiteral("0"));
        QCOMPARE(kayttajaId, kid[0]);
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: OPPILAS 1"));
        QCOMPARE(kanta->queryDefSql(QStringLiteral("qtmp")), store::deleteQuery(kid[1]));
    }

    void specialPicturesKeepTheBackground()
    {
        const int kid = testutil::addUser(mdb(), QStringLiteral("KUVA"));
        testutil::sql(mdb(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(kid));
        QVERIFY(!kaynnista());
        const QImage ennen = fViikkariSisus(*m_w).Image1()->picture();
        QVERIFY(!ennen.isNull());
        const auto kuvat = [&](int n) { return m_folder->path(QStringLiteral("kuvat/pohja%1.gif").arg(n)); };
        for (int n : {2, 3, 4})
            QVERIFY(QFile::remove(kuvat(n)));
        QCOMPARE(::mkfifo(QFile::encodeName(kuvat(2)).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), kuvat(3)));
        {
            QFile f(kuvat(4)); // sparse, past the limit
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("GIF89a");
            QVERIFY(f.resize(toolkit::maxPictureBytes + 1));
        }
        for (int n : {2, 3, 4}) {
            {
                const testutil::Watchdog watchdog("background " + std::to_string(n), std::chrono::seconds(1));
                QTest::mouseClick(fViikkariSisus(*m_w).Toolbar1()->button(n), Qt::LeftButton);
            }
            QCOMPARE(fViikkariSisus(*m_w).Image1()->picture(), ennen);
            QCOMPARE(fViikkariSisus(*m_w).Toolbar1()->button(n)->value(), 1);
            QCOMPARE(toolkit::screenCursor(), 0);
            QCOMPARE(scalar(mdb(), QStringLiteral("SELECT taustaid FROM käyttäjä WHERE kid=%1").arg(kid)),
                     QString::number(n));
        }
        QTest::mouseClick(fViikkariSisus(*m_w).Toolbar1()->button(5), Qt::LeftButton);
        QVERIFY(fViikkariSisus(*m_w).Image1()->picture() != ennen);
    }

    void numbersThatDoNotFit_data()
    {
        QTest::addColumn<QString>("muutos");
        QTest::addColumn<QString>("alku"); // of the one message shown
        // The last user's id 2^32 + kid would read as kid once narrowed: the
        // start-up's untitled retry question.
        QTest::newRow("last user beyond 32 bits") << "UPDATE Asetus SET viimkäyttäjä = viimkäyttäjä + 4294967296"
                                                  << "Virhe: Tieto on väärää muotoa";
        // 99999 would read as -31073, a background of no button: the data
        // error reaches the program-wide handling.
        QTest::newRow("background beyond 16 bits") << "UPDATE käyttäjä SET taustaid = 99999"
                                                   << "Virhe 3421: ";
    }

    void numbersThatDoNotFit()
    {
        QFETCH(QString, muutos);
        QFETCH(QString, alku);
        const int kid = testutil::addUser(mdb(), QStringLiteral("LUKU"));
        testutil::sql(mdb(), QStringLiteral("INSERT INTO Asetus VALUES (%1); PRAGMA ignore_check_constraints = ON; %2")
                                 .arg(kid)
                                 .arg(muutos));
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        // A failure that reaches the top of the start goes to the
        // program-wide handling, as main() runs it; the start-up's own
        // question ends the program itself, so it runs outside that guard
        // (which would take the test's end of the program for a failure).
        const bool kysymys = alku.startsWith(QLatin1String("Virhe: "));
        m_w = std::make_unique<fViikkari>();
        bool loppui = false;
        try {
            if (kysymys)
                m_w->load();
            else
                toolkit::guard([&] { m_w->load(); });
        } catch (const ProgramEnded&) {
            loppui = true;
        }
        QVERIFY(loppui);
        const auto shown = toolkit::MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QStringLiteral("Viikkari"));
        // The program-wide handling says what happened in plain words first
        // and gives the number after them.
        QVERIFY2(kysymys ? shown.first().prompt.startsWith(alku)
                         : shown.first().prompt.contains(QStringLiteral("\r\n\r\n") + alku),
                 qPrintable(shown.first().prompt));
        QVERIFY(m_w->caption() != QStringLiteral("Lukujärjestys: LUKU"));
    }

    void aNulEndsTheShownName()
    {
        // What follows a NUL was never typed: caption and list show the name
        // up to it; the stored name stays as it is.
        const int kid = testutil::addUser(mdb(), QStringLiteral("ANNA"));
        testutil::addUser(mdb(), QStringLiteral("BERTTA"));
        testutil::sql(mdb(), QStringLiteral("UPDATE käyttäjä SET nimi = nimi || char(0) || 'PIILOSSA' WHERE kid = %1;"
                                            "INSERT INTO Asetus VALUES (%1)")
                                 .arg(kid));
        QVERIFY(!kaynnista());
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: ANNA"));
        fKayttaja d(*m_w);
        d.load();
        QCOMPARE(d.List1->itemText(0), QStringLiteral("ANNA"));
        QCOMPARE(d.List1->itemText(1), QStringLiteral("BERTTA"));
        QCOMPARE(
            scalar(mdb(), QStringLiteral("SELECT length(CAST(nimi AS BLOB)) FROM käyttäjä WHERE kid = %1").arg(kid)),
            QStringLiteral("13"));
        // The deletion question names the user so too.
        d.List1->setListIndex(0);
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        d.cPoista_Click();
        QCOMPARE(toolkit::MessageBoxSeam::shown().last().prompt,
                 QStringLiteral("Haluatko varmasti poistaa käyttäjän ANNA ja hänen lukujärjestyksensä?"));
        // Renaming starts from the shown name, and OK stores what the box holds.
        bool nahty = false;
        testutil::whenModal(QStringLiteral("f1Kayttaja"), [&](QWidget* w) {
            auto* text = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
            nahty = text && text->text() == QLatin1String("ANNA");
            QTest::keyClick(text, Qt::Key_Return);
        });
        d.cMuuta_Click();
        QVERIFY(nahty);
        QCOMPARE(
            scalar(mdb(), QStringLiteral("SELECT length(CAST(nimi AS BLOB)) FROM käyttäjä WHERE kid = %1").arg(kid)),
            QStringLiteral("4"));
        d.unload();
    }
};

QTEST_MAIN(TestHostile)
#include "test_hostile.moc"
