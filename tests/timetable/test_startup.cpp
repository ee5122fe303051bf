// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up with real files in a temporary program folder: rotation,
// compaction, recovery, the first start and the retry questions.
#include "modal.h"
#include "programfolder.h"
#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/picture.h"
#include "toolkit/program.h"
#include "toolkit/textbox.h"
#include "users/shared.h"
#include "users/varmuuskopiot.h"
#include "watchdog.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>

#include <memory>

using testutil::ProgramEnded;
using testutil::rows;
using testutil::scalar;

// Runs the timetable window's whole start-up against real SQLite files in a temporary folder and
// then checks what is on screen and on disk. A test puts files, users or damage in the folder,
// queues the answers or modal handlers the start will meet, and calls kaynnista(), whose result
// says whether the program ended. The files are then read back by path with rows(), scalar() or
// tavut() and compared with what was noted before the start. The open database kanta and the user
// id kayttajaId are globals shared with the program, so init() and cleanup() reset what one test
// could leave to the next. Answers and handlers must be in place before the start, since load()
// runs the questions inside the call.
class TestStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<testutil::ProgramFolder> m_folder;
    // Declared after m_folder, so that even plain destruction drops the window before the folder
    // its files are in. It stays set after a start that ended the program, and tests look at the
    // window then too.
    std::unique_ptr<fViikkari> m_w;

    QString mdb() const { return m_folder->mdb(); }
    QString bak() const { return m_folder->bak(); }

    // Everything the program keeps, as text.
    std::vector<QStringList> sisalto(const QString& path)
    {
        // The three tables are joined into one list, each row a QStringList, so that two files
        // compare with a single QCOMPARE. The ORDER BY keeps the comparison independent of the
        // order in which the rows happen to lie in either file, which a compaction may change.
        auto a = rows(path, QStringLiteral("SELECT kid, nimi, taustaid FROM käyttäjä ORDER BY kid"));
        const auto b = rows(path, QStringLiteral("SELECT * FROM tunnit ORDER BY kid, viikko, tunti"));
        const auto c = rows(path, QStringLiteral("SELECT * FROM Asetus"));
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    }

    // Runs the start-up; true when it ended the program.
    bool kaynnista()
    {
        // The new window is constructed before the assignment destroys the old one. A test that
        // needs the previous program gone first has to unload and reset m_w itself, as uudestaan()
        // does further down.
        m_w = std::make_unique<fViikkari>();
        try {
            // The end of the program arrives here as a ProgramEnded exception, because init()
            // called throwOnEnd(). Without it an ending start could not be told from one that went
            // through, and the test process itself would be at stake.
            m_w->load();
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }

    // Adds a user and stores its id in Asetus as the last user, which is the user the next start
    // opens. No lessons are written, whatever the name says: a test that needs a stored week runs
    // viikko(kid) as well, and the others rely on the start to make the 14 rows.
    int kayttajaJaViikko(const QString& nimi)
    {
        const int kid = testutil::addUser(mdb(), nimi);
        testutil::sql(mdb(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(kid));
        return kid;
    }

    // The 14 lessons of a user's A week, as SQL.
    static QString viikko(int kid)
    {
        // The recursion yields t = 1 to 14 and the hour is 6 + t, so lesson 1 is at 07:00:00 and
        // lesson 14 at 20:00:00. The text has to end in "FROM n": nothingSavedIsLost() appends a
        // WHERE clause to it to get a shorter week. The single arg() fills %1 and leaves the
        // printf format alone.
        return QStringLiteral(
                   "WITH RECURSIVE n(t) AS (SELECT 1 UNION ALL SELECT t + 1 FROM n WHERE t < 14) "
                   "INSERT INTO tunnit(kid, viikko, tunti, klo) SELECT %1, 1, t, printf('%02d:00:00', 6 + t) FROM n")
            .arg(kid);
    }

    // Creates the file or empties an existing one, then writes. True only if every byte was taken;
    // empty contents give a file of length 0 and still true, since 0 bytes written equals size 0.
    static bool kirjoitaTiedosto(const QString& path, const QByteArray& contents)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(contents) == contents.size();
    }

    // A file that cannot be opened gives an empty array, just as an empty file does. Comparisons
    // made with it therefore say something about the bytes, not about whether the file exists.
    static QByteArray tavut(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Qt Test calls this before each test and again before each data row, so no row sees the files
    // of another. The two globals are cleared by hand because they outlive the window that set
    // them.
    void init()
    {
        m_folder = std::make_unique<testutil::ProgramFolder>();
        testutil::throwOnEnd();
        kayttajaId = 0;
        kanta.reset();
    }

    // Called after a failed test too, so it accepts whatever state the test stopped in. The order
    // matters: the window is unloaded while its database and folder still exist, then the window
    // and the database go, and the folder is deleted last, when nothing has files open in it.
    void cleanup()
    {
        // A window that was refused, ended or already closed is not visible and must not be
        // unloaded a second time.
        if (m_w && m_w->isVisible())
            m_w->unload();
        m_w.reset();
        kanta.reset();
        toolkit::setEndProgramHook(nullptr);
        toolkit::clearScreenSizeTwips();
        m_folder.reset();
    }

    // With no last user in the fresh folder the start asks for a name. Cancelling ends the
    // program, but the maintenance has been done by then, so a backup exists while Asetus is still
    // empty.
    void firstStartCancelled()
    {
        // Set by the handler. Without this flag a start that ended for some other reason, before
        // the dialog, would pass the test as well.
        bool nahty = false;
        testutil::whenModal(QStringLiteral("fTervetuloa"), [&](QWidget* w) {
            nahty = true;
            // The default background is already on screen behind the dialog.
            QCOMPARE(fViikkariSisus(*m_w).Image1()->picture(),
                     toolkit::loadPicture(m_folder->path(QStringLiteral("kuvat/pohja1.bmp"))));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CPeru")), Qt::LeftButton);
        });
        QVERIFY(kaynnista());
        QVERIFY(nahty);
        QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM Asetus")), QStringLiteral("0"));
        QVERIFY(QFileInfo::exists(bak()));
    }

    // The typed name has spaces around it and is in small letters: " liisa " must become LIISA in
    // the caption. The new user then gets a full A week in the file, not just in the grid.
    void firstStartWithAName()
    {
        testutil::whenModal(QStringLiteral("fTervetuloa"), [](QWidget* w) {
            auto* t = w->findChild<toolkit::TextBox*>(QStringLiteral("Text1"));
            QTest::keyClicks(t, QStringLiteral(" liisa "));
            QTest::keyClick(t, Qt::Key_Return);
        });
        QVERIFY(!kaynnista());
        QVERIFY(kayttajaId > 0);
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: LIISA"));
        QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->model()->rowCount(), 14);
        // Read through a separate look at the file, so the 14 rows are known to be stored and not
        // merely shown by the grid's model.
        QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1 AND viikko=1").arg(kayttajaId)),
                 QStringLiteral("14"));
        QCOMPARE(fViikkariSisus(*m_w).Toolbar2()->button(QStringLiteral("A"))->value(), 1);
        QCOMPARE(toolkit::screenCursor(), 0);
    }

    // The plain case that the others vary: one user, one row of week 2, and an old backup. The
    // database as it stood becomes the backup, and the program goes on with a compacted copy under
    // the old name.
    void aNormalStartRotatesAndCompacts()
    {
        const int kid = kayttajaJaViikko(QStringLiteral("PEKKA"));
        testutil::sql(
            mdb(),
            QStringLiteral("INSERT INTO tunnit(kid, viikko, tunti, klo, Maanantai) VALUES (%1, 2, 1, '08:15:00', 'Ui')")
                .arg(kid));
        // A table that exists nowhere but in the old backup. When it is gone from vuoro.bak after
        // the start, the file has been replaced and not merely left as it was. Several tests below
        // use the same mark.
        testutil::sql(bak(), QStringLiteral("CREATE TABLE vanha(x)"));
        // Taken before the start, because the start adds the missing A week to the database. The
        // backup has to equal this earlier state, not the database as it is afterwards.
        const auto ennen = sisalto(mdb());
        QVERIFY(!kaynnista());
        QCOMPARE(sisalto(bak()), ennen);
        QCOMPARE(scalar(bak(), QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name='vanha'")),
                 QStringLiteral("0"));
        QCOMPARE(kayttajaId, kid);
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: PEKKA"));
        // Working on the compacted copy.
        QCOMPARE(testutil::collatingOrder(kanta->path()), QStringLiteral("0x040B"));
        QCOMPARE(kanta->path(), mdb());
        QCOMPARE(fViikkariSisus(*m_w).Data1()->databaseName(), mdb());
        QCOMPARE(toolkit::screenCursor(), 0);
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
    }

    // The week is painted from vuoro.mdb as it stands before the maintenance;
    // what the user does meanwhile is held: the keys go to the week once it
    // is bound to the new file, clicks are refused.
    // A week of more rows than 14 (only another tool could write it) is not
    // read before the file is checked: the first paint shows no week.
    void theWeekIsPaintedBeforeTheMaintenance_data()
    {
        // The number of rows in the stored week. 14 is a full week, which may be shown at once; 15
        // is one more than the program writes, and the first paint must then show no user and no
        // rows.
        QTest::addColumn<int>("rivit");
        QTest::newRow("a week of 14 rows") << 14;
        QTest::newRow("a week of 15 rows") << 15;
    }

    // Looks into the middle of the start from an event filter, at the first paint of the window,
    // and compares that moment with the state after the start. Input given at that moment is part
    // of the test: keys have to survive the change of file, clicks and commands must not.
    void theWeekIsPaintedBeforeTheMaintenance()
    {
        QFETCH(int, rivit);
        const int kid = kayttajaJaViikko(QStringLiteral("ENSIN"));
        testutil::sql(mdb(), viikko(kid));
        // Runs no times for 14 rows and once, with tunti = 15, for 15.
        for (int tunti = 15; tunti <= rivit; ++tunti)
            testutil::sql(mdb(),
                          QStringLiteral("INSERT INTO tunnit(kid, viikko, tunti, klo) VALUES (%1, 1, %2, '21:00:00')")
                              .arg(kid)
                              .arg(tunti));
        testutil::sql(bak(), QStringLiteral("CREATE TABLE vanha(x)"));
        // An event filter on the whole application that acts on one paint and stores what it saw.
        // It makes no QCOMPARE of its own: a check failing inside eventFilter() could not leave
        // the test function, so the values are kept and checked after the start.
        struct Maalaus : QObject {
            TestStartup* t;
            bool nahty = false;
            QString otsikko;
            // -1 means that the grid had no model at the paint, or that no paint was seen.
            int riveja = -1, kursori = -1;
            bool vanhaVarmistus = false, kopioVielaTekematta = false;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                fViikkari* w = t->m_w.get();
                // The order of the tests protects the later ones: w may still be null while the
                // window is being constructed, and the cast to QWidget is valid only after
                // isWidgetType(). Comparing window() lets a paint of a child widget count as well
                // as one of the window itself.
                if (nahty || !w || e->type() != QEvent::Paint || !o->isWidgetType() ||
                    static_cast<QWidget*>(o)->window() != w)
                    return false;
                // Set before anything else, since the keys and clicks sent below pass through this
                // same filter and may cause paints of their own. Otherwise the input could be sent
                // again from inside itself.
                nahty = true;
                otsikko = w->caption();
                riveja = fViikkariSisus(*w).DBGrid1()->model() ? fViikkariSisus(*w).DBGrid1()->model()->rowCount() : -1;
                kursori = toolkit::screenCursor();
                // The mark table is still in vuoro.bak, so at this moment the old backup has not
                // been replaced.
                vanhaVarmistus =
                    scalar(t->bak(), QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name='vanha'")) ==
                    QLatin1String("1");
                // The working copies of the maintenance are hidden files whose names begin with
                // .vuoro, such as the .tiivistys files in copiesOfStoppedProgramsGo(). None being
                // there shows that the paint came before the compaction began.
                kopioVielaTekematta = QDir(t->m_folder->path())
                                          .entryList({QStringLiteral(".vuoro*")}, QDir::Hidden | QDir::Files)
                                          .isEmpty();
                // Typed now, stored after the maintenance: Maanantai of the
                // first lesson. The click on B is refused, and so is Ctrl+X
                // on the cell just typed (a command, as a click is).
                QTest::keyClick(fViikkariSisus(*w).DBGrid1(), Qt::Key_Right);
                // The text starts with a letter outside ASCII, so it also shows that held keys
                // keep their characters on the way to the new file.
                testutil::typeText(fViikkariSisus(*w).DBGrid1(), QStringLiteral("Äidinkieli"));
                // Followed through the keys: Down leaves the cell and goes to row 1, Up returns to
                // row 0, Ctrl+X is refused there, and Down ends on row 1. The test expects row 1
                // and column 4 afterwards, so a key lost or repeated on the way would show.
                QTest::keyClick(fViikkariSisus(*w).DBGrid1(), Qt::Key_Down);
                QTest::keyClick(fViikkariSisus(*w).DBGrid1(), Qt::Key_Up);
                QTest::keyClick(fViikkariSisus(*w).DBGrid1(), Qt::Key_X, Qt::ControlModifier);
                QTest::keyClick(fViikkariSisus(*w).DBGrid1(), Qt::Key_Down);
                QTest::mouseClick(fViikkariSisus(*w).Toolbar2()->button(QStringLiteral("B")), Qt::LeftButton);
                // False lets the paint go on to the widget, so the filter watches the start
                // without changing what is drawn.
                return false;
            }
        } maalaus;
        maalaus.t = this;
        // Installed before the window exists, as the first paint comes from inside load().
        // Filtering qApp avoids having to know which widget will be painted first.
        qApp->installEventFilter(&maalaus);
        const bool loppui = kaynnista();
        // Removed before any check is made. QVERIFY returns from the function when it fails, so
        // the result of the start is kept in loppui until the filter is off.
        qApp->removeEventFilter(&maalaus);
        QVERIFY(!loppui);
        QVERIFY(maalaus.nahty);
        QCOMPARE(maalaus.otsikko,
                 rivit == 14 ? QStringLiteral("Lukujärjestys: ENSIN") : QStringLiteral("Lukujärjestys"));
        // For 15 rows both -1, no model, and 0, an empty one, count as showing no week.
        if (rivit == 14)
            QCOMPARE(maalaus.riveja, 14);
        else
            QVERIFY2(maalaus.riveja <= 0, qPrintable(QString::number(maalaus.riveja)));
        QCOMPARE(maalaus.kursori, int(toolkit::cursorBusy));
        QVERIFY(maalaus.vanhaVarmistus);
        QVERIFY(maalaus.kopioVielaTekematta);
        // Afterwards: the maintenance done, the week bound to the new file
        // and the held keys stored there, the old file untouched.
        QCOMPARE(scalar(bak(), QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name='vanha'")),
                 QStringLiteral("0"));
        QCOMPARE(fViikkariSisus(*m_w).Data1()->databaseName(), mdb());
        // The keys were typed while the old file was on screen, yet the text must be in the new
        // vuoro.mdb. The backup, which is that old file, must still have a Null there, which
        // scalar() gives as the text NULL.
        QCOMPARE(scalar(mdb(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE kid=%1 AND tunti=1").arg(kid)),
                 QStringLiteral("Äidinkieli"));
        QCOMPARE(scalar(bak(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE kid=%1 AND tunti=1").arg(kid)),
                 QStringLiteral("NULL"));
        QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->row(), 1);
        QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->col(), 4);
        // Had the click on B been taken or kept for later, B would be pressed here and A released.
        QCOMPARE(fViikkariSisus(*m_w).Toolbar2()->button(QStringLiteral("A"))->value(), 1);
        QCOMPARE(fViikkariSisus(*m_w).Toolbar2()->button(QStringLiteral("B"))->value(), 0);
        QCOMPARE(toolkit::screenCursor(), 0);
    }

    // A close asked for while the start-up works waits for its end.
    void aCloseDuringTheStartUpWaitsForItsEnd()
    {
        // The inner call adds the user and gives its id, the outer one stores a full week, so that
        // the window has something to paint early in the start.
        testutil::sql(mdb(), viikko(kayttajaJaViikko(QStringLiteral("SULKIJA"))));
        testutil::sql(bak(), QStringLiteral("CREATE TABLE vanha(x)"));
        // The same kind of filter as in the test before, but what it does at the first paint is to
        // ask the window to close.
        struct Sulje : QObject {
            TestStartup* t;
            bool tehty = false;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                fViikkari* w = t->m_w.get();
                if (tehty || !w || e->type() != QEvent::Paint || !o->isWidgetType() ||
                    static_cast<QWidget*>(o)->window() != w)
                    return false;
                // Set before close(), which may send events that come back through this filter.
                tehty = true;
                w->close();
                return false;
            }
        } sulje;
        sulje.t = this;
        qApp->installEventFilter(&sulje);
        // False here means that the close did not end the program from inside load(), nor cut the
        // start short with an exception.
        const bool loppui = kaynnista();
        qApp->removeEventFilter(&sulje);
        QVERIFY(!loppui);
        QVERIFY(sulje.tehty);
        // The start-up went to its end on a window still open.
        QVERIFY(m_w->isVisible());
        QCOMPARE(scalar(bak(), QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name='vanha'")),
                 QStringLiteral("0"));
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: SULKIJA"));
        // The database has not been closed even once, so the rest of the start did not run on a
        // closed file.
        QCOMPARE(fViikkariSisus(*m_w).kannanSulkemiset(), 0);
        // Then the close is done.
        QTRY_VERIFY(!m_w->isVisible());
        // Once and not twice: the close that was held back and the one asked for first are the
        // same close.
        QCOMPARE(fViikkariSisus(*m_w).kannanSulkemiset(), 1);
    }

    // A failure of the maintenance asks its question over the week.
    void theQuestionComesOverTheWeek()
    {
        // A full week is stored beforehand, since the handler below expects the caption and the 14
        // rows to be on screen while the question is open.
        testutil::sql(mdb(), viikko(kayttajaJaViikko(QStringLiteral("KYSYTTY"))));
        // The old backup cannot be deleted.
        QVERIFY(QDir().mkpath(bak() + QStringLiteral("/sisalla")));
        QString otsikko;
        int riveja = -1;
        // The handler runs while load() is waiting in the box, so what it reads is the window as
        // the user sees it behind the question. The values are stored outside and compared after
        // the start has ended.
        testutil::whenModal(QString(), [&](QWidget* w) {
            otsikko = m_w->caption();
            riveja = fViikkariSisus(*m_w).DBGrid1()->model() ? fViikkariSisus(*m_w).DBGrid1()->model()->rowCount() : -1;
            QCOMPARE(w->windowTitle(), QStringLiteral("Virhe tietokannan käyttöönotossa"));
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click();
        });
        // Lets one real QMessageBox open instead of taking a queued answer. A real box is needed
        // here because the test looks at the window behind it and clicks its No button.
        toolkit::MessageBoxSeam::allowRealBoxes(1);
        QVERIFY(kaynnista());
        QCOMPARE(otsikko, QStringLiteral("Lukujärjestys: KYSYTTY"));
        QCOMPARE(riveja, 14);
        // The step that failed was the one on the backup, so the database must still be in its
        // place as an ordinary file after No.
        QVERIFY(QFileInfo(mdb()).isFile());
    }

    // With neither file there is nothing to recover. The question names the error and offers to
    // try again, and No ends the program without an empty database being left in the folder, which
    // a later start could take for the user's own.
    void noDatabaseAndNoBackup()
    {
        QFile::remove(mdb());
        // Queued before the start, since the question is asked and answered inside load().
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        QVERIFY(kaynnista());
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        const toolkit::ShownBox b = toolkit::MessageBoxSeam::shown().first();
        QCOMPARE(b.flags, 20);
        QCOMPARE(b.title, QStringLiteral("Virhe tietokannan käyttöönotossa"));
        QVERIFY(b.prompt.startsWith(QStringLiteral("Virhe: ")));
        QVERIFY(b.prompt.endsWith(QStringLiteral("\r\nHaluatko yrittää uudestaan?")));
        QVERIFY(!QFileInfo::exists(mdb()));
    }

    // Yes must go back to the step that failed and not to a later one. The test makes the first
    // attempt fail, mends the folder while the question is open, and expects the second attempt to
    // succeed.
    void yesRepeatsTheFailedStep()
    {
        // The compaction fails for want of a file; before Yes the backup
        // appears, and the repeated compaction goes through.
        const QString talteen = m_folder->path(QStringLiteral("talteen.mdb"));
        const int kid = kayttajaJaViikko(QStringLiteral("TOIVO"));
        // The only database is moved to a name the program does not look for, so at the start
        // there is neither a database nor a backup.
        QVERIFY(QFile::rename(mdb(), talteen));
        int kysymyksia = 0;
        toolkit::MessageBoxSeam::allowRealBoxes(1);
        testutil::whenModal(QString(), [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            ++kysymyksia;
            QCOMPARE(box->windowTitle(), QStringLiteral("Virhe tietokannan käyttöönotossa"));
            QVERIFY(m_w->isVisible());
            // The busy cursor of the maintenance must be off while the user is asked something,
            // and the window must already be showing.
            QCOMPARE(toolkit::screenCursor(), 0);
            // The file comes back as the backup, not as the database. The repeated step therefore
            // has to look at the folder again and recover from the backup; going by what it found
            // the first time would fail once more.
            QVERIFY(QFile::rename(talteen, bak()));
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(!kaynnista());
        // One question in all: after Yes nothing else failed.
        QCOMPARE(kysymyksia, 1);
        QCOMPARE(kayttajaId, kid);
        QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->model()->rowCount(), 14);
    }

    // Asetus still names a user whose row has been deleted. The start keeps that id in kayttajaId,
    // but shows the plain caption and an empty grid, and must not create the usual 14 lessons for
    // a user who does not exist.
    void aDeletedLastUserShowsNoTimetable()
    {
        const int kid = kayttajaJaViikko(QStringLiteral("POISTETTU"));
        testutil::sql(mdb(), QStringLiteral("DELETE FROM käyttäjä WHERE kid=%1").arg(kid));
        QVERIFY(!kaynnista());
        QCOMPARE(kayttajaId, kid);
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys"));
        QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->model() ? fViikkariSisus(*m_w).DBGrid1()->model()->rowCount() : 0, 0);
        QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM tunnit")), QStringLiteral("0"));
    }

    // The database is renamed to the backup's name, which is the state between the two halves of a
    // rotation. The start has to rebuild the database from the backup without spoiling the backup,
    // the sole copy at that moment.
    void onlyTheBackupIsLeft()
    {
        // A start that stopped after the rename: the backup is the only copy.
        kayttajaJaViikko(QStringLiteral("VARMA"));
        const auto ennen = sisalto(mdb());
        QVERIFY(QFile::rename(mdb(), bak()));
        QVERIFY(!kaynnista());
        // The backup is the recovered database; the database has the A week
        // that the start showed on top of it.
        QCOMPARE(sisalto(bak()), ennen);
        QCOMPARE(rows(mdb(), QStringLiteral("SELECT * FROM käyttäjä")),
                 rows(bak(), QStringLiteral("SELECT * FROM käyttäjä")));
        // The user was stored without lessons, so these 14 rows come from the start itself. The
        // backup, compared with ennen above, has none of them.
        QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM tunnit")), QStringLiteral("14"));
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: VARMA"));
    }

    // Two kinds of value share this column: 4096 bytes of x are written to the file as they are,
    // while the empty array, "schema" and "order" are marks that choose how the test makes its
    // damage.
    void aDamagedDatabaseCostsNoBackup_data()
    {
        QTest::addColumn<QByteArray>("sisus");
        QTest::newRow("not a database") << QByteArray(4096, 'x');
        QTest::newRow("truncated") << QByteArray();
        QTest::newRow("foreign schema") << QByteArray("schema");
        QTest::newRow("rows out of order") << QByteArray("order");
    }

    // A rotation here would replace a good backup with a bad database. For each kind of damage the
    // start must ask instead, and leave both files byte for byte as they were.
    void aDamagedDatabaseCostsNoBackup()
    {
        QFETCH(QByteArray, sisus);
        kayttajaJaViikko(QStringLiteral("TALLESSA"));
        QVERIFY(QFile::rename(mdb(), bak()));
        if (sisus == "schema") {
            // The rename above took the database away, so this creates a new one: a readable
            // SQLite file that has none of the program's tables.
            testutil::sql(mdb(), QStringLiteral("CREATE TABLE muuta(x)"));
        } else if (sisus == "order") {
            // Damage that the compaction would copy along unnoticed.
            testutil::addUser(bak(), QStringLiteral("TOINEN"));
            // The copy is made after the second user is added. Rows can be out of order only where
            // there are at least two, and the backup keeps the intact version of the same data.
            QVERIFY(QFile::copy(bak(), mdb()));
            testutil::swapFirstCells(mdb(), QStringLiteral("käyttäjä"));
        } else if (sisus.isEmpty()) {
            QVERIFY(QFile::copy(bak(), mdb()));
            QFile t(mdb());
            QVERIFY(t.open(QIODevice::ReadWrite));
            // Cuts the copy to 1000 bytes: the beginning is still that of a real database, but the
            // pages after it are gone.
            t.resize(1000);
        } else {
            QFile t(mdb());
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write(sisus);
        }
        const QByteArray varmistus = tavut(bak());
        const QByteArray rikki = tavut(mdb());
        // Yes first, then No. The repeated step must fail again and ask a second time, which gives
        // the two boxes counted below; the first Yes must not make the program accept the file.
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        QVERIFY(kaynnista());
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 2);
        QCOMPARE(toolkit::MessageBoxSeam::shown().at(1).flags, 20);
        // Whole files are compared, so even a change that no query would show counts as a
        // difference.
        QCOMPARE(tavut(bak()), varmistus);
        QCOMPARE(tavut(mdb()), rikki);
    }

    // The last save of a killed session lies in the log alone. Copying or renaming vuoro.mdb by
    // itself would lose it, so the start has to take the log in first, and both the database and
    // the backup must then hold the row.
    void aJournalLeftByACrashIsKept()
    {
        const int kid = kayttajaJaViikko(QStringLiteral("KAATUI"));
        {
            // A session that saved in WAL mode and was killed before any
            // checkpoint: the saves are only in vuoro.mdb-wal.
            sqlite3* db = nullptr;
            sqlite3_open(mdb().toUtf8().constData(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            int off = 0;
            // When the last connection closes, SQLite normally writes the log into the database
            // and deletes it. This setting turns that off, so sqlite3_close() leaves the files as
            // a killed process would. The last argument receives the resulting setting and is not
            // used.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &off);
            // Zero switches off the checkpoints SQLite makes by itself when the log grows, so the
            // insert below cannot reach the main file.
            sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
            const QByteArray sql =
                QStringLiteral("INSERT INTO tunnit(kid, viikko, tunti, klo, Tiistai) VALUES (%1, 1, 1, "
                               "'07:00:00', 'vain lokissa')")
                    .arg(kid)
                    .toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        // Checks the preparation itself: without a log that holds something the test would prove
        // nothing.
        QVERIFY(QFileInfo(mdb() + QStringLiteral("-wal")).size() > 0);
        QVERIFY(!kaynnista());
        QCOMPARE(scalar(mdb(), QStringLiteral("SELECT Tiistai FROM tunnit WHERE kid=%1 AND tunti=1").arg(kid)),
                 QStringLiteral("vain lokissa"));
        QCOMPARE(scalar(bak(), QStringLiteral("SELECT Tiistai FROM tunnit WHERE kid=%1 AND tunti=1").arg(kid)),
                 QStringLiteral("vain lokissa"));
        // A log left beside the backup would be read as part of it, or be mistaken for the log of
        // whatever file takes that name next.
        QVERIFY(!QFileInfo::exists(bak() + QStringLiteral("-wal")));
    }

    // After a crash the week is painted through the log, before the file
    // as it stood is kept and the log is taken in; both still happen.
    void aLogLeftByACrashIsReadBeforeItIsKept()
    {
        // The week is stored in the main file before the log exists, and the log then holds one
        // change to it. The two states can so be told apart by a single cell: Null without the
        // log, "vain lokissa" with it.
        const int kid = kayttajaJaViikko(QStringLiteral("KAATUI"));
        testutil::sql(mdb(), viikko(kid));
        {
            sqlite3* db = nullptr;
            sqlite3_open(mdb().toUtf8().constData(), &db);
            int off = 0;
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &off);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
            const QByteArray sql =
                QStringLiteral("UPDATE tunnit SET Tiistai='vain lokissa' WHERE kid=%1 AND tunti=1").arg(kid).toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        QVERIFY(QFileInfo(mdb() + QStringLiteral("-wal")).size() > 0);
        const QDir varmuus(m_folder->path(QStringLiteral("varmuuskopiot")));
        // A function and not a list, because the folder is read at two moments: during the first
        // paint, when nothing may be there yet, and after the start, when there must be exactly
        // one file. The QDir is captured by value, so the copy kept in the filter depends on no
        // local variable.
        const auto lokit = [varmuus] { return varmuus.entryList({QStringLiteral("vuoro-*-loki.bak")}, QDir::Files); };
        struct Maalaus : QObject {
            TestStartup* t;
            std::function<QStringList()> lokit;
            bool nahty = false, lokiVielaVierella = false, vielaKopioimatta = false;
            QString tiistai;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                fViikkari* w = t->m_w.get();
                // Unlike the filter above, this one waits for a paint in which the grid has its 14
                // rows, because it reads a cell. The test for a null model comes before the row
                // count, which needs one.
                if (nahty || !w || e->type() != QEvent::Paint || !o->isWidgetType() ||
                    static_cast<QWidget*>(o)->window() != w || !fViikkariSisus(*w).DBGrid1()->model() ||
                    fViikkariSisus(*w).DBGrid1()->model()->rowCount() != 14)
                    return false;
                nahty = true;
                // Column 5 is Tiistai, one to the right of Maanantai in column 4; row 0 is lesson
                // 1, the row changed in the log.
                tiistai = fViikkariSisus(*w).DBGrid1()->model()->index(0, 5).data().toString();
                lokiVielaVierella = QFileInfo::exists(t->mdb() + QStringLiteral("-wal"));
                vielaKopioimatta = lokit().isEmpty();
                return false;
            }
        } maalaus;
        maalaus.t = this;
        maalaus.lokit = lokit;
        qApp->installEventFilter(&maalaus);
        const bool loppui = kaynnista();
        qApp->removeEventFilter(&maalaus);
        QVERIFY(!loppui);
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        QVERIFY(maalaus.nahty);
        // The text exists in the log alone, so seeing it in the first paint proves that the
        // database was read together with its log.
        QCOMPARE(maalaus.tiistai, QStringLiteral("vain lokissa"));
        QVERIFY(maalaus.lokiVielaVierella);
        QVERIFY(maalaus.vielaKopioimatta);
        QCOMPARE(lokit().size(), 1);
        const QString ennenLokia = varmuus.filePath(lokit().first());
        // The file as it stood, without the log; the log in the new file and
        // in the backup; no log left beside either.
        const QString tiistai = QStringLiteral("SELECT Tiistai FROM tunnit WHERE kid=%1 AND tunti=1").arg(kid);
        // The kept copy must show the Null that the main file held. It is the state to go back to
        // if the log turns out to be wrong.
        QCOMPARE(scalar(ennenLokia, tiistai), QStringLiteral("NULL"));
        QCOMPARE(scalar(mdb(), tiistai), QStringLiteral("vain lokissa"));
        QCOMPARE(scalar(bak(), tiistai), QStringLiteral("vain lokissa"));
        for (const QString& p : {bak(), ennenLokia})
            for (const char* loppu : {"-wal", "-shm"})
                QVERIFY2(!QFileInfo::exists(p + QLatin1String(loppu)), qPrintable(p + QLatin1String(loppu)));
        QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->model()->index(0, 5).data().toString(),
                 QStringLiteral("vain lokissa"));
    }

    // Each change breaks the reading of the last user in its own way: the table is gone, or it is
    // there and its value is Null.
    void lastUserFailuresAskWithoutATitle_data()
    {
        QTest::addColumn<QString>("muutos");
        QTest::newRow("no settings table") << "DROP TABLE Asetus";
        QTest::newRow("last user is Null") << "UPDATE Asetus SET viimkäyttäjä = NULL";
    }

    // These failures come after the files have passed the maintenance, and their box has the
    // program's name as title instead of the text about the database. Yes must repeat the step and
    // ask again, No must end the program.
    void lastUserFailuresAskWithoutATitle()
    {
        QFETCH(QString, muutos);
        kayttajaJaViikko(QStringLiteral("ASETUS"));
        testutil::sql(mdb(), muutos);
        // Yes repeats the failed step, which fails again; No ends.
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        QVERIFY(kaynnista());
        const auto shown = toolkit::MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 2);
        // The second box has to be like the first; repeating the step must not change the flags,
        // the title or the closing question.
        for (const auto& b : shown) {
            QCOMPARE(b.flags, 20);
            QCOMPARE(b.title, QStringLiteral("Viikkari"));
            QVERIFY(b.prompt.endsWith(QStringLiteral("\r\nHaluatko yrittää uudestaan?")));
        }
    }

    // What stopped programs left of their copies goes at the next start
    // (a compaction's, a dated backup's, a restore's and its compaction's),
    // and nothing else.
    void copiesOfStoppedProgramsGo()
    {
        kayttajaJaViikko(QStringLiteral("JAANTEET"));
        // A short process supplies an id that did belong to a program and no longer does. The id
        // has to be read between the two waits, since QProcess gives 0 once the process has
        // finished.
        QProcess loppunut;
        loppunut.start(QStringLiteral("true"), {});
        QVERIFY(loppunut.waitForStarted(10000));
        const QString pid = QString::number(loppunut.processId());
        QVERIFY(loppunut.waitForFinished(10000));
        QVERIFY(QDir().mkdir(m_folder->path(QStringLiteral("varmuuskopiot"))));
        // arg() replaces each %1 in a string, so the third name gets the id twice: it is the
        // compaction copy of a restore's copy, with one more dot in front.
        const QStringList jaanteet{
            QStringLiteral(".vuoro.mdb.%1.tiivistys").arg(pid),
            QStringLiteral(".vuoro.mdb.%1.palautus").arg(pid),
            QStringLiteral("..vuoro.mdb.%1.palautus.%1.tiivistys").arg(pid),
            QStringLiteral("varmuuskopiot/.vuoro-2026-12-01.bak.%1.kopio").arg(pid),
            QStringLiteral(".vuoro.mdb.%1.lahde").arg(pid),
            QStringLiteral(".vuoro.mdb.%1.lahde-shm").arg(pid),
        };
        // Each leftover is a copy of the real database. What marks it for removal is then its
        // name, not contents that could not be read.
        for (const QString& j : jaanteet)
            QVERIFY(QFile::copy(mdb(), m_folder->path(j)));
        // Ends like a leftover of a restore but has neither the database's name nor a process id
        // in it, so it belongs to somebody else and must stay.
        QFile muu(m_folder->path(QStringLiteral(".muu.palautus")));
        QVERIFY(muu.open(QIODevice::WriteOnly));
        muu.close();
        // What an earlier restore's read left beside a backup: an empty log
        // and an index go, a log that holds something stays.
        const QString varmuus = m_folder->path(QStringLiteral("varmuuskopiot/vuoro-2026-12-01-120000.bak"));
        QVERIFY(QFile::copy(mdb(), varmuus));
        QVERIFY(kirjoitaTiedosto(varmuus + QStringLiteral("-wal"), QByteArray()));
        QVERIFY(kirjoitaTiedosto(varmuus + QStringLiteral("-shm"), QByteArray(32768, '\0')));
        const QString toinen = m_folder->path(QStringLiteral("varmuuskopiot/vuoro-2026-12-02-120000-palautus.bak"));
        QVERIFY(QFile::copy(mdb(), toinen));
        // This log is not empty, so deleting it could lose data; it has to be there after the
        // start, while the empty log and the index beside the other backup are gone.
        QVERIFY(kirjoitaTiedosto(toinen + QStringLiteral("-wal"), "lokissa on jotain"));
        QVERIFY(!kaynnista());
        for (const QString& j : jaanteet)
            QVERIFY2(!QFileInfo::exists(m_folder->path(j)), qPrintable(j));
        QVERIFY(QFileInfo::exists(m_folder->path(QStringLiteral(".muu.palautus"))));
        QVERIFY(!QFileInfo::exists(varmuus + QStringLiteral("-wal")));
        QVERIFY(!QFileInfo::exists(varmuus + QStringLiteral("-shm")));
        QVERIFY(QFileInfo::exists(toinen + QStringLiteral("-wal")));
    }

    // A folder that takes no more bytes (a full disk): the lock cannot be
    // written, which the question says, never that the program were open;
    // No ends with every file as it was and nothing of the lock left.
    void aFolderThatTakesNoBytesIsNoOpenProgram()
    {
        kayttajaJaViikko(QStringLiteral("TAYSI"));
        // Hidden files are listed too, and the names are sorted, so that a lock or a temporary
        // file left behind shows up in the comparison at the end.
        const QStringList ennen = QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        const QByteArray tietokanta = tavut(mdb());
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        {
            // Every write of this process fails as on a full disk, until the
            // limit goes again.
            struct rlimit vanha {
            };
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &vanha) == 0);
            // A write over the size limit raises SIGXFSZ, which ends the process by default.
            // Ignored, it makes the write fail with an error, as the test wants, so this has to
            // come before the limit is set.
            const auto signaali = std::signal(SIGXFSZ, SIG_IGN);
            // The soft limit becomes 0 and the hard limit stays as it was. An ordinary process may
            // raise its soft limit again up to the hard one, but could not get back a hard limit
            // it had lowered.
            struct rlimit ei {
                0, vanha.rlim_max
            };
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &ei) == 0);
            // The result is held until the limit and the signal handling are restored. A QVERIFY
            // around the call would return from the function with the limit still on, and later
            // tests could write nothing.
            const bool loppui = kaynnista();
            ::setrlimit(RLIMIT_FSIZE, &vanha);
            std::signal(SIGXFSZ, signaali);
            QVERIFY(loppui);
        }
        const auto shown = toolkit::MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).title, QStringLiteral("Virhe tietokannan käyttöönotossa"));
        QVERIFY2(!shown.at(0).prompt.contains(QStringLiteral("jo auki")), qPrintable(shown.at(0).prompt));
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), ennen);
        QCOMPARE(tavut(mdb()), tietokanta);
        // With room again the next start goes through.
        toolkit::MessageBoxSeam::clear();
        // The first start must have let go of everything in the folder, since this one runs in the
        // same process and expects no question.
        QVERIFY(!kaynnista());
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: TAYSI"));
    }

    // Whatever the folder holds at a start, nothing saved is lost.
    void nothingSavedIsLost_data()
    {
        // The test picks its preparation by comparing this text, in places just its start or end:
        // "short week" carries the number of lessons after it, and any text ending in "wal" takes
        // the branch for logs. Texts matched by no other branch are handled as a stale lock, so a
        // new row has to fit one of these.
        QTest::addColumn<QString>("tila");
        QTest::newRow("backup only, the build run over it") << "bak+build";
        QTest::newRow("a second program on the folder") << "second";
        QTest::newRow("a stale lock of an ended program") << "stale lock";
        QTest::newRow("an empty lock file") << "empty lock";
        QTest::newRow("a link in the lock file's place") << "linked lock";
        QTest::newRow("a stale lock whose clearing was stopped") << "stale lock, rmlock";
        QTest::newRow("a stale lock whose process id now runs the same program") << "stale lock, pid reused";
        QTest::newRow("the log of a sibling copy beside it") << "sibling wal";
        QTest::newRow("the log of another database beside it") << "foreign wal";
        QTest::newRow("a hot journal beside it") << "hot journal";
        QTest::newRow("a week left short") << "short week 5";
        QTest::newRow("a week one row short") << "short week 13";
    }

    // Each branch puts the folder in one state, and most then go on to the common start at the
    // end, which must ask nothing and show the same user with a full week. The logs and the hot
    // journal are checked and returned from earlier, because more is expected of them than an
    // ordinary start.
    void nothingSavedIsLost()
    {
        QFETCH(QString, tila);
        const int kid = kayttajaJaViikko(QStringLiteral("TALLESSA"));
        testutil::addUser(mdb(), QStringLiteral("TOINEN"));
        testutil::addUser(mdb(), QStringLiteral("KOLMAS"));
        // Three users, with their ids, are the data that must survive. They are read before the
        // branches touch any file.
        const auto kayttajat = rows(mdb(), QStringLiteral("SELECT * FROM käyttäjä ORDER BY kid"));
        if (tila == QLatin1String("bak+build")) {
            // A start that stopped after the rotation, then a rebuild of the
            // program folder before the next start.
            QVERIFY(QFile::rename(mdb(), bak()));
            QProcess build;
            // Runs the tool that creates the database during a build. With a backup in the folder
            // it must exit with 0 and yet create nothing: an empty database beside the backup
            // would win over it at the next start.
            build.start(QStringLiteral(VIIKKARI_MKDB), {QStringLiteral(VIIKKARI_SCHEMA_SQL), mdb()});
            QVERIFY(build.waitForFinished(10000));
            QCOMPARE(build.exitCode(), 0);
            QVERIFY(!QFileInfo::exists(mdb()));
            // Without a backup either, the build makes the empty database.
            const QString tyhja = m_folder->path(QStringLiteral("tyhja"));
            QVERIFY(QDir().mkdir(tyhja));
            build.start(QStringLiteral(VIIKKARI_MKDB), {QStringLiteral(VIIKKARI_SCHEMA_SQL), tyhja + "/vuoro.mdb"});
            QVERIFY(build.waitForFinished(10000));
            QVERIFY(QFileInfo::exists(tyhja + "/vuoro.mdb"));
            // The empty template is made beside the backup all the same.
            build.start(QStringLiteral(VIIKKARI_MKDB),
                        {QStringLiteral("--template"), QStringLiteral(VIIKKARI_SCHEMA_SQL),
                         m_folder->path(QStringLiteral("malli.mdb"))});
            QVERIFY(build.waitForFinished(10000));
            QCOMPARE(build.exitCode(), 0);
            QCOMPARE(
                scalar(m_folder->path(QStringLiteral("malli.mdb")), QStringLiteral("SELECT count(*) FROM käyttäjä")),
                QStringLiteral("0"));
        } else if (tila == QLatin1String("second")) {
            // A second window in the same process stands for the second program. It is a local
            // variable, so kaynnista() can make its own in m_w while this one keeps the folder.
            fViikkari ensimmainen;
            ensimmainen.load();
            QCOMPARE(kayttajaId, kid);
            // Noted after the first program has started, as its maintenance changes the files.
            // From here on the refused start must change nothing.
            const QStringList ennen = QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            const QByteArray tietokanta = tavut(mdb());
            const QByteArray varmistus = tavut(bak());
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
            QVERIFY(kaynnista());
            QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
            QCOMPARE(toolkit::MessageBoxSeam::shown().at(0).prompt,
                     QStringLiteral("Viikkari on jo auki tässä kansiossa. Käytä jo avointa ikkunaa."));
            // The refused program tells the user and ends without ever showing a timetable that
            // could be written to.
            QVERIFY(!m_w->isVisible());
            QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), ennen);
            QCOMPARE(tavut(mdb()), tietokanta);
            QCOMPARE(tavut(bak()), varmistus);
            // The first program has to be closed and the shared database dropped before the common
            // start below, which would otherwise be refused in its turn. The boxes are cleared
            // because that start expects none.
            ensimmainen.unload();
            kanta.reset();
            m_w.reset();
            toolkit::MessageBoxSeam::clear();
        } else if (tila == QLatin1String("linked lock")) {
            // A link where an older program kept its lock file: the start
            // goes through, and what it points at is left alone.
            QVERIFY(kirjoitaTiedosto(m_folder->path(QStringLiteral("muistio.txt")), "oma"));
            QVERIFY(QFile::link(m_folder->path(QStringLiteral("muistio.txt")),
                                m_folder->path(QStringLiteral("viikkari.lock"))));
        } else if (tila == QLatin1String("empty lock")) {
            // Stopped between making the lock file and writing in it.
            QFile lukko(m_folder->path(QStringLiteral("viikkari.lock")));
            // Opening for writing creates the file, and nothing is written before it is closed, so
            // it has length 0 and names no process.
            QVERIFY(lukko.open(QIODevice::WriteOnly));
        } else if (tila.endsWith(QLatin1String("wal"))) {
            // A log that does not belong to the file: one a copy of it wrote,
            // or one of another database altogether.
            const QString toinen = m_folder->path(QStringLiteral("toinen.mdb"));
            // The sibling starts as an exact copy, so its log holds pages that fit this database;
            // the other file shares nothing with it.
            if (tila == QLatin1String("sibling wal"))
                QVERIFY(QFile::copy(mdb(), toinen));
            else
                testutil::sql(toinen, QStringLiteral("CREATE TABLE muuta(a, b); INSERT INTO muuta VALUES (1, 2)"));
            sqlite3* db = nullptr;
            sqlite3_open(toinen.toUtf8().constData(), &db);
            // Closing must leave the log alone, as in the crash tests above; off is just the place
            // for the returned setting.
            int off = 0;
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &off);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
            // The sibling's log replaces all users with VIERAS, which would be a plain loss if it
            // were taken in unnoticed. The foreign one gets 500 rows of 300 random bytes, about
            // 150 000 bytes, so its log spans many pages.
            sqlite3_exec(db,
                         tila == QLatin1String("sibling wal")
                             ? "DELETE FROM käyttäjä; INSERT INTO käyttäjä(nimi, taustaid) VALUES ('VIERAS', 1)"
                             : "WITH RECURSIVE n(t) AS (SELECT 1 UNION ALL SELECT t + 1 FROM n WHERE t < 500) "
                               "INSERT INTO muuta SELECT t, randomblob(300) FROM n",
                         nullptr, nullptr, nullptr);
            QVERIFY(QFile::copy(toinen + QStringLiteral("-wal"), mdb() + QStringLiteral("-wal")));
            sqlite3_close(db);
        } else if (tila.startsWith(QLatin1String("short week"))) {
            // For "short week 5" section() gives the third word, 5, and the SQL ends in "FROM n
            // WHERE t <= 5": lessons 1 to 5 are stored. The start has to add 6 to 14 and leave the
            // first five without doubles.
            testutil::sql(mdb(), viikko(kid) + QStringLiteral(" WHERE t <= ") + tila.section(QLatin1Char(' '), 2));
        } else if (tila == QLatin1String("hot journal")) {
            // A session killed in the middle of a large save in the rollback
            // journal's mode: pages of the file are written over already, and
            // their old contents are in the hot vuoro.mdb-journal.
            const QString lahde = m_folder->path(QStringLiteral("lahde.mdb"));
            // The file before the large save, used further down to prove that the save really
            // reached the file.
            const QByteArray ennen = tavut(mdb());
            QVERIFY(QFile::copy(mdb(), lahde));
            sqlite3* db = nullptr;
            sqlite3_open(lahde.toUtf8().constData(), &db);
            // 400 rows of 200 characters are far more than a cache of two pages holds, so SQLite
            // must write changed pages to the file before any commit. BEGIN has no COMMIT, which
            // leaves the old contents in the journal. The id 999 belongs to no user and marks the
            // rows that must disappear.
            sqlite3_exec(
                db,
                "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN; "
                "WITH RECURSIVE n(t) AS (SELECT 1 UNION ALL SELECT t + 1 FROM n WHERE t < 400) "
                "INSERT INTO tunnit(kid, viikko, tunti, Maanantai) SELECT 999, 1, t, printf('%0200d', t) FROM n",
                nullptr, nullptr, nullptr);
            QVERIFY(QFileInfo(lahde + QStringLiteral("-journal")).size() > 0);
            // Database and journal are copied while the transaction is open. The ROLLBACK comes
            // after that, since it would restore the pages and delete the journal in this mode.
            QVERIFY(QFile::remove(mdb()));
            QVERIFY(QFile::copy(lahde, mdb()));
            QVERIFY(QFile::copy(lahde + QStringLiteral("-journal"), mdb() + QStringLiteral("-journal")));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            QVERIFY(QFile::remove(lahde));
            const QByteArray kesken = tavut(mdb());
            // Were the two equal, the cache would have kept all changes to itself and the journal
            // would have nothing to undo.
            QVERIFY(kesken != ennen);
            // The file as it stood beside its journal is kept among the dated
            // backups, byte for byte; the start takes the journal in.
            QVERIFY(!kaynnista());
            const QDir kansio(m_folder->path(QStringLiteral("varmuuskopiot")));
            const QStringList lokit = kansio.entryList({QStringLiteral("vuoro-*-loki.bak")}, QDir::Files);
            QCOMPARE(lokit.size(), 1);
            QCOMPARE(tavut(kansio.filePath(lokit.first())), kesken);
            QVERIFY(!QFileInfo::exists(mdb() + QStringLiteral("-journal")));
            // None of the 400 unfinished rows may be left: the journal was used to take them back,
            // not deleted as rubbish.
            QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=999")), QStringLiteral("0"));
            QCOMPARE(rows(mdb(), QStringLiteral("SELECT * FROM käyttäjä ORDER BY kid")), kayttajat);
            return;
        } else {
            // What a program that was killed leaves: its process id is gone.
            QProcess loppunut;
            loppunut.start(QStringLiteral("true"), {});
            QVERIFY(loppunut.waitForStarted(10000));
            // Read while QProcess still knows it, before the wait for the end; afterwards the id
            // belongs to a process that is gone.
            const qint64 pid = loppunut.processId();
            QVERIFY(loppunut.waitForFinished(10000));
            QFile lukko(m_folder->path(QStringLiteral("viikkari.lock")));
            QVERIFY(lukko.open(QIODevice::WriteOnly));
            // Process ids are soon used again: the one in the file may be
            // that of a running program of the same name (here this one).
            const qint64 kenen = tila.endsWith(QLatin1String("reused")) ? QCoreApplication::applicationPid() : pid;
            const QString nimi = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
            // The layout of a lock file: process id, program name and host name, each on its own
            // line. With the id, the name and the host all true of this very process, the "reused"
            // row is the hardest to tell from a program that is really open.
            lukko.write(QByteArray::number(kenen) + '\n' + nimi.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() +
                        '\n');
            lukko.close();
            if (tila.endsWith(QLatin1String("rmlock"))) {
                // Stopped while it cleared an older stale lock, just after
                // making the file that keeps others from clearing it too.
                QFile poisto(m_folder->path(QStringLiteral("viikkari.lock.rmlock")));
                QVERIFY(poisto.open(QIODevice::WriteOnly));
            }
        }
        // It is left open whether the start accepts such a log, so its result is not checked, and
        // a No is queued in case it asks. What has to hold either way is that the untouched file
        // is kept.
        if (tila.endsWith(QLatin1String("wal"))) {
            // The file as it was before the log was taken in is among the
            // dated backups, whatever the log made of it.
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
            kaynnista();
            const QDir kansio(m_folder->path(QStringLiteral("varmuuskopiot")));
            const QStringList lokit = kansio.entryList({QStringLiteral("vuoro-*-loki.bak")}, QDir::Files);
            QCOMPARE(lokit.size(), 1);
            const QString ennenLokia = kansio.filePath(lokit.first());
            // The old users must be readable in the kept copy. For the sibling's log this means
            // that VIERAS is not in it.
            QCOMPARE(rows(ennenLokia, QStringLiteral("SELECT * FROM käyttäjä ORDER BY kid")), kayttajat);
            return;
        }
        QVERIFY(!kaynnista());
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        // The file behind the link still says "oma": nothing was written through the link as if it
        // were the lock.
        if (tila == QLatin1String("linked lock"))
            QCOMPARE(tavut(m_folder->path(QStringLiteral("muistio.txt"))), QByteArray("oma"));
        QCOMPARE(kayttajaId, kid);
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: TALLESSA"));
        QCOMPARE(rows(mdb(), QStringLiteral("SELECT * FROM käyttäjä ORDER BY kid")), kayttajat);
        // Gives distinct lesson numbers against rows. "14/14" means that none is lacking and none
        // doubled; a week filled up twice could give 14/23 instead.
        QCOMPARE(
            scalar(mdb(), QStringLiteral("SELECT count(DISTINCT tunti) || '/' || count(*) FROM tunnit WHERE kid=%1 "
                                         "AND viikko=1")
                              .arg(kid)),
            QStringLiteral("14/14"));
        QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->model()->rowCount(), 14);
    }

    // Every backup of the last three days stays, and of the days before the
    // first of each day up to thirty days back; the old backup is moved in
    // under the time of its data, by a rename, beside the others, and is
    // never pruned by the move that put it there. A file time that no clock
    // could have given the data (never set, or still to come) names it now.
    void datedBackups_data()
    {
        QTest::addColumn<QDateTime>("kirjoitettu"); // vuoro.bak's file time
        QTest::addColumn<QDate>("paiva");           // the day in the name it is moved in under
        // The expected days are counted from the current date, because the rules on keeping depend
        // on how old a backup is today.
        const QDate tanaan = QDate::currentDate();
        // 86400 seconds after the epoch is 2 January 1970, a time no timetable was saved at, so
        // the backup is named with today's date. The next row does the same for a time 100 days
        // ahead.
        QTest::newRow("written by a clock never set") << QDateTime::fromSecsSinceEpoch(86400) << tanaan;
        QTest::newRow("written by a clock running ahead") << QDateTime(tanaan.addDays(100), QTime(12, 0)) << tanaan;
        // Forty days is past the thirty that are kept, yet the backup must still be there after
        // the start that moved it in.
        QTest::newRow("its data forty days old") << QDateTime(tanaan.addDays(-40), QTime(12, 0)) << tanaan.addDays(-40);
        // The folder already has backups of that day from hours 0 and 1, so one from noon is not
        // the first of its day and would normally go. The start that moves it in must spare it.
        QTest::newRow("its data the third of a day ten days ago")
            << QDateTime(tanaan.addDays(-10), QTime(12, 0)) << tanaan.addDays(-10);
    }

    // Fills the folder with forty days of backups and some things that merely look like backups,
    // then lets one start move the old vuoro.bak in and prune the rest. The list of what is left
    // is compared as a whole, so both a file too many and one too few are found.
    void datedBackups()
    {
        QFETCH(QDateTime, kirjoitettu);
        QFETCH(QDate, paiva);
        kayttajaJaViikko(QStringLiteral("PAIVATTY"));
        const QString kansio = m_folder->path(QStringLiteral("varmuuskopiot"));
        QVERIFY(QDir().mkdir(kansio));
        const QDate tanaan = QDate::currentDate();
        // Builds a name from days back and an hour. Negative days lie ahead: nimi(-400, 1) is a
        // backup dated 400 days from now.
        const auto nimi = [&](int paivaa, int tunti) {
            return varmuuskopiot::nimi(QDateTime(tanaan.addDays(-paivaa), QTime(tunti, 0)));
        };
        // Two a day for 40 days; today's before now.
        const int nytTunti = QTime::currentTime().hour();
        // Two for each day, at 0 and 1 o'clock, 80 files in all. When the test runs in the first
        // hour after midnight, today's second one would lie in the future and is left out here and
        // in the expected list.
        for (int d = 0; d < 40; ++d)
            for (int t : {0, 1})
                if (d > 0 || t <= nytTunti)
                    testutil::makeDatabase(kansio + QLatin1Char('/') + nimi(d, t));
        // Things that are no backups of the program's, or of no day.
        QVERIFY(kirjoitaTiedosto(kansio + QStringLiteral("/muistiin.txt"), "oma tiedosto"));
        // A folder, and on the next line a link, both named like backups of more than thirty days
        // ago. Their age would have them pruned, so it is their kind that must save them.
        QVERIFY(QDir().mkdir(kansio + QLatin1Char('/') + nimi(35, 5)));
        QVERIFY(QFile::link(mdb(), kansio + QLatin1Char('/') + nimi(36, 5)));
        testutil::makeDatabase(kansio + QStringLiteral("/vuoro-9999-99-99.bak"));
        testutil::makeDatabase(kansio + QLatin1Char('/') + nimi(-400, 1));
        // A log and an index beside a backup that goes, and beside one that stays.
        for (const char* loppu : {"-wal", "-shm"})
            QVERIFY(kirjoitaTiedosto(kansio + QLatin1Char('/') + nimi(35, 0) + QLatin1String(loppu), "loki"));
        QVERIFY(kirjoitaTiedosto(kansio + QLatin1Char('/') + nimi(20, 0) + QStringLiteral("-wal"), "loki"));
        // The previous backup.
        QVERIFY(QFile::copy(mdb(), bak()));
        // This user is in no other file, so the moved backup can also be recognised by its
        // contents.
        testutil::addUser(bak(), QStringLiteral("VANHA"));
        QFile vanha(bak());
        QVERIFY(vanha.open(QIODevice::ReadWrite));
        // Set last, since adding the user writes to the file and gives it the present time.
        QVERIFY(vanha.setFileTime(kirjoitettu, QFileDevice::FileModificationTime));
        vanha.close();
        // Keeps the inode number. A rename preserves it and a copy gets a new one, which is how
        // the check after the start tells a move from a copy.
        struct stat ennen {
        };
        QCOMPARE(::stat(QFile::encodeName(bak()).constData(), &ennen), 0);

        // The restore list offers it under that same day.
        const QList<varmuuskopiot::Varmuuskopio> lista = varmuuskopiot::luettelo(mdb());
        QVERIFY(!lista.isEmpty() && lista.first().kaynnistys);
        // The list and the later move must agree on the date, or the user would see the backup
        // change its day after a start.
        QCOMPARE(lista.first().nimi.aika.date(), paiva);

        QVERIFY(!kaynnista());
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        QStringList jaljella = QDir(kansio).entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
        // Moved in by a rename, under the day expected, and not pruned.
        const QStringList uudet = jaljella.filter(QRegularExpression(
            QStringLiteral("^vuoro-%1-\\d{6}\\.bak$").arg(paiva.toString(QStringLiteral("yyyy-MM-dd")))));
        QString siirretty;
        // Several files may bear the expected day, so the moved one is found by its inode number
        // among them.
        for (const QString& t : uudet) {
            struct stat st {
            };
            if (::stat(QFile::encodeName(kansio + QLatin1Char('/') + t).constData(), &st) == 0 &&
                st.st_ino == ennen.st_ino)
                siirretty = t;
        }
        QVERIFY2(!siirretty.isEmpty(), qPrintable(uudet.join(QLatin1Char(' '))));
        QCOMPARE(scalar(kansio + QLatin1Char('/') + siirretty,
                        QStringLiteral("SELECT count(*) FROM käyttäjä WHERE nimi='VANHA'")),
                 QStringLiteral("1"));
        // Taken out of the list, as its time of day is not fixed by the test; what remains can be
        // compared name by name.
        QVERIFY(jaljella.removeOne(siirretty));
        // What must stay whatever the age rule says: the user's own file, the folder, the link,
        // the impossible date, the future one, and the log beside a backup that is kept. The log
        // and index of nimi(35, 0) are not listed, because they go with their backup.
        QStringList odotettu{QStringLiteral("muistiin.txt"),         nimi(35, 5),   nimi(36, 5),
                             QStringLiteral("vuoro-9999-99-99.bak"), nimi(-400, 1), nimi(20, 0) + "-wal"};
        // The rule worked out: both files of a day stay while d is below kaikkiPaivilta, from
        // there to d = 29 just the one from hour 0, and the days 30 to 39 are gone.
        for (int d = 0; d < 30; ++d)
            for (int t : {0, 1})
                if ((d > 0 || t <= nytTunti) && (d < varmuuskopiot::kaikkiPaivilta || t == 0))
                    odotettu << nimi(d, t);
        odotettu.sort();
        jaljella.sort();
        QCOMPARE(jaljella, odotettu);
        QVERIFY(QFileInfo(kansio + QLatin1Char('/') + nimi(35, 5)).isDir());
        QVERIFY(QFileInfo(kansio + QLatin1Char('/') + nimi(36, 5)).isSymLink());
    }

    // Every state saved can be brought back, whatever happened to the file
    // or was put in the folder; the week shows.
    void everyStateCanBeBroughtBack_data()
    {
        // As in nothingSavedIsLost_data(), the text picks the branch of the test; the final else
        // takes the two "backups" rows.
        QTest::addColumn<QString>("tapaus");
        QTest::newRow("a deletion, then three starts in a day") << "deletion";
        QTest::newRow("a restore, then a start the same day") << "restore, start";
        QTest::newRow("two restores in one session") << "two restores";
        QTest::newRow("a damaged file, an intact backup") << "damaged";
        QTest::newRow("a foreign row among the stored queries") << "query row";
        QTest::newRow("a FIFO as viikkari.lock") << "lock fifo";
        QTest::newRow("a folder as viikkari.lock") << "lock folder";
        QTest::newRow("a folder named as the backup put away") << "backup folder";
        QTest::newRow("varmuuskopiot a file") << "backups file";
        QTest::newRow("varmuuskopiot a link") << "backups link";
    }

    // The branches either run their own starts or just prepare the folder for the one start near
    // the end. All but those that return early must finish without a box and with the week of
    // TALLESSA on screen.
    void everyStateCanBeBroughtBack()
    {
        QFETCH(QString, tapaus);
        const int kid = kayttajaJaViikko(QStringLiteral("TALLESSA"));
        testutil::sql(mdb(), viikko(kid));
        const int toinen = testutil::addUser(mdb(), QStringLiteral("TOINEN"));
        testutil::sql(mdb(), viikko(toinen));
        const QString kansio = m_folder->path(QStringLiteral("varmuuskopiot"));
        // The backups that hold this text on the first lesson of the user's Monday.
        const auto tallessa = [&](int k, const QString& teksti) {
            // Goes through the same list the restore dialog offers, so a state counts as saved
            // only if the user could choose it there. The text is put into the SQL as it is and
            // must not contain a quote.
            QStringList missa;
            for (const auto& v : varmuuskopiot::luettelo(mdb()))
                if (scalar(v.polku,
                           QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1 AND tunti=1 AND Maanantai='%2'")
                               .arg(k)
                               .arg(teksti)) == QLatin1String("1"))
                    missa << v.tiedosto;
            return missa;
        };
        const auto uudestaan = [&] {
            // A proper end of the program before the next start: the window is unloaded, then it
            // and the database are dropped. A window still open would make the new start be
            // refused. True means that the program is running again.
            if (m_w && m_w->isVisible())
                m_w->unload();
            m_w.reset();
            kanta.reset();
            return !kaynnista();
        };
        // Writes straight to the file, past the open window. The text is then nowhere but in
        // vuoro.mdb until something saves a copy of it.
        const auto kirjoita = [&](int k, const QString& teksti) {
            testutil::sql(
                mdb(), QStringLiteral("UPDATE tunnit SET Maanantai='%1' WHERE kid=%2 AND tunti=1").arg(teksti).arg(k));
        };
        // Opening a FIFO can wait without end for the other side, so a start that tried it on the
        // lock would hang and not fail. The limit is 60 seconds for each row.
        const testutil::Watchdog watchdog("the start with " + std::string(QTest::currentDataTag()),
                                          std::chrono::seconds(60));

        if (tapaus == QLatin1String("deletion")) {
            // A text that the deletion below removes from the database, to be searched for in the
            // backups.
            kirjoita(toinen, QStringLiteral("ennen poistoa"));
            QVERIFY(uudestaan());
            testutil::sql(
                mdb(),
                QStringLiteral("DELETE FROM tunnit WHERE kid=%1; DELETE FROM käyttäjä WHERE kid=%1").arg(toinen));
            // Each start replaces vuoro.bak, so after three the state from before the deletion
            // would be lost if the old backups were overwritten rather than put away under their
            // dates.
            for (int i = 0; i < 3; ++i)
                QVERIFY(uudestaan());
            QVERIFY(!tallessa(toinen, QStringLiteral("ennen poistoa")).isEmpty());
        } else if (tapaus == QLatin1String("restore, start") || tapaus == QLatin1String("two restores")) {
            QVERIFY(QDir().mkpath(kansio));
            const QString vanha = kansio + QLatin1Char('/') +
                                  varmuuskopiot::nimi(QDateTime(QDate::currentDate().addDays(-2), QTime(7, 0)));
            // Makes an intact dated backup, two days old by its name, to restore from. VACUUM INTO
            // needs the folder to exist and the target not to.
            testutil::sql(mdb(), QStringLiteral("VACUUM INTO '%1'").arg(vanha));
            QVERIFY(uudestaan());
            // This text is younger than any backup. The restore is about to replace the file that
            // holds it, so it has to be saved by the restore itself.
            kirjoita(kid, QStringLiteral("ennen ensimmäistä"));
            QVERIFY(m_w->palautaVarmuuskopio(vanha));
            if (tapaus == QLatin1String("two restores")) {
                kirjoita(kid, QStringLiteral("ennen toista"));
                // The second restore must save its own state without overwriting what the first
                // one saved; both texts are looked for after the two starts below.
                QVERIFY(m_w->palautaVarmuuskopio(vanha));
                QVERIFY(!tallessa(kid, QStringLiteral("ennen toista")).isEmpty());
            }
            QVERIFY(uudestaan());
            QVERIFY(uudestaan());
            QVERIFY(!tallessa(kid, QStringLiteral("ennen ensimmäistä")).isEmpty());
            if (tapaus == QLatin1String("two restores"))
                QVERIFY(!tallessa(kid, QStringLiteral("ennen toista")).isEmpty());
        } else if (tapaus == QLatin1String("damaged")) {
            kirjoita(kid, QStringLiteral("varmuuskopiossa"));
            QVERIFY(QFile::copy(mdb(), bak()));
            QFile f(mdb());
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Overwrites the 100 bytes of the SQLite header and leaves the rest. ReadWrite does
            // not empty the file, so its length stays the same.
            f.write(QByteArray(100, 'x'));
            f.close();
            const QByteArray rikki = tavut(mdb());
            // The question offers the backups; the list opens on the newest
            // that reads, and Yes to its question brings it back.
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOwnButton);
            bool valittu = false;
            testutil::whenModal(QStringLiteral("fPalauta"), [&](QWidget* w) {
                auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
                valittu =
                    lista->listIndex() == 0 && lista->itemText(0).startsWith(QStringLiteral("Edellisen käynnistyksen"));
                // Queued inside the handler, before the click: the click asks its question at
                // once, and the queue at that point has to hold this Yes.
                toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cPalauta")), Qt::LeftButton);
            });
            QVERIFY(!kaynnista());
            QVERIFY(valittu);
            const auto shown = toolkit::MessageBoxSeam::shown();
            QCOMPARE(shown.first().ownButton, QStringLiteral("Palauta varmuuskopio…"));
            QCOMPARE(shown.first().flags, 20);
            QCOMPARE(shown.first().title, QStringLiteral("Virhe tietokannan käyttöönotossa"));
            QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: TALLESSA"));
            QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->model()->index(0, 4).data().toString(),
                     QStringLiteral("varmuuskopiossa"));
            // The refused file is kept as it was.
            const QStringList omat = QDir(kansio).entryList({QStringLiteral("vuoro-*-palautus.bak")}, QDir::Files);
            // The broken file is put among the dated backups before the restore replaces it, and
            // compared byte for byte, so even an unreadable database is not thrown away.
            QCOMPARE(omat.size(), 1);
            QCOMPARE(tavut(kansio + QLatin1Char('/') + omat.first()), rikki);
            return;
        } else if (tapaus == QLatin1String("query row")) {
            // The cast stores the name as a BLOB where the program's own rows would have text. The
            // start must not stumble over such a row: the new file goes without it, and the backup
            // keeps it as it was.
            testutil::sql(mdb(), QStringLiteral(
                                     "CREATE TABLE engine_queries (name TEXT NOT NULL, sql TEXT NOT NULL);"
                                     "INSERT INTO engine_queries VALUES (CAST('qTmp' AS BLOB), 'DELETE FROM tunnit')"));
            QVERIFY(uudestaan());
            QCOMPARE(scalar(mdb(), QStringLiteral("SELECT count(*) FROM engine_queries")), QStringLiteral("0"));
            QCOMPARE(scalar(bak(), QStringLiteral("SELECT count(*) FROM engine_queries")), QStringLiteral("1"));
        } else if (tapaus == QLatin1String("lock fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(m_folder->path(QStringLiteral("viikkari.lock"))).constData(), 0600), 0);
        } else if (tapaus == QLatin1String("lock folder")) {
            QVERIFY(QDir().mkdir(m_folder->path(QStringLiteral("viikkari.lock"))));
        } else if (tapaus == QLatin1String("backup folder")) {
            QVERIFY(QFile::copy(mdb(), bak()));
            kirjoita(kid, QStringLiteral("uudempi"));
            // A folder takes the very name that vuoro.bak would be moved to, worked out with the
            // same functions. The backup has to find another name, which the count of one file at
            // the end confirms.
            QVERIFY(QDir().mkpath(kansio + QLatin1Char('/') + varmuuskopiot::nimi(varmuuskopiot::aikaOf(bak()))));
        } else {
            const QString muualla = m_folder->path(QStringLiteral("muualla"));
            QVERIFY(QDir().mkdir(muualla));
            if (tapaus == QLatin1String("backups file"))
                QVERIFY(kirjoitaTiedosto(kansio, "ei kansio"));
            else
                QVERIFY(QFile::link(muualla, kansio));
            QVERIFY(QFile::copy(mdb(), bak()));
            // The box has a single answer, and the start goes on after it: having no dated backups
            // is told to the user but does not stop the program.
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
            QVERIFY(uudestaan());
            const auto shown = toolkit::MessageBoxSeam::shown();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().prompt.startsWith(QStringLiteral("Päivättyjä varmuuskopioita ei voi tallentaa")),
                     qPrintable(shown.first().prompt));
            // When varmuuskopiot is a link, nothing may be written to the folder it points to.
            QVERIFY(QDir(muualla).isEmpty());
            QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: TALLESSA"));
            return;
        }
        // These branches have only prepared the folder so far, and this is their start. The others
        // have already started and checked at least once.
        if (tapaus.startsWith(QLatin1String("lock")) || tapaus == QLatin1String("backup folder"))
            QVERIFY(uudestaan());
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        QCOMPARE(m_w->caption(), QStringLiteral("Lukujärjestys: TALLESSA"));
        QCOMPARE(fViikkariSisus(*m_w).DBGrid1()->model()->rowCount(), 14);
        if (tapaus == QLatin1String("backup folder"))
            QCOMPARE(QDir(kansio).entryList(QDir::Files).size(), 1);
    }

    // The odd width 30001 is chosen to give a half. With a window 10000 wide the left edge is
    // floor(20001) / 2 = 10000.5, and that half must not be rounded away.
    void centring()
    {
        kayttajaJaViikko(QStringLiteral("KESKI"));
        // The window's size follows the screen: measure it on the same one.
        toolkit::setScreenSizeTwips(30001, 20000);
        // A second window, never loaded, gives the size to calculate with. It has to be made after
        // the screen size is set, as the size depends on it.
        fViikkari mitta;
        const double w = mitta.outerWidthTwips();
        const double h = mitta.outerHeightTwips();
        QVERIFY(!kaynnista());
        // The rounding down is done before the halving. In the other order the result would always
        // be whole and the last check would fail.
        QCOMPARE(m_w->leftTwips(), std::floor(30001 - w) / 2);
        QCOMPARE(m_w->topTwips(), std::floor(20000 - h) / 2);
        QVERIFY(m_w->leftTwips() != std::floor(m_w->leftTwips())); // the .5 is kept
    }
};

// Supplies a main() with the application object that the widgets and the event filters need. The
// class is defined in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
