// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo with real keys: each kind of change undone and done again,
// the file read back through a connection of its own every time.
#include "mainwindow.h"
#include "toolkit/msgbox.h"
#include "toolkit/toolbar.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QUndoStack>

#include <sqlite3.h>

using testutil::scalar;
using testutil::sql;

// Drives the grid of a real main window and judges each step by what a query of the database file
// returns, so a change that only looks right on screen fails. Before each test init opens the
// window for AINO and puts Kemia on the third lesson of Tuesday; cleanup empties the record of
// message boxes and closes it. One table-driven test takes every kind of change through the same
// undo and redo sequence. The others cover a locked file, a text still being typed, and steps kept
// apart by user and week.
class TestKumous : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    // Both numbers count from zero. Row r holds lesson r + 1; columns 0 to 2 are hidden key
    // fields, 3 is the start time and 4 onwards the days from Monday. So valitse(2, 5) picks
    // Tuesday's third lesson, the row with tunti=3.
    void valitse(int rivi, int sarake)
    {
        QTest::mouseClick(f.sisus().DBGrid1()->viewport(), Qt::LeftButton, {}, f.cellCentre(rivi, sarake));
    }
    void nappain(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(f.sisus().DBGrid1(), k, m); }

private Q_SLOTS:
    void init()
    {
        f.open(QStringLiteral("AINO"));
        // Written straight to the file, past the window, so the week has to be loaded again below
        // before the grid shows it. Only the A week has rows at this point, so the condition needs
        // no viikko.
        sql(f.db(), QStringLiteral("UPDATE tunnit SET Tiistai='Kemia' WHERE tunti=3"));
        f.w->haeLukkari(f.firstKid, 1);
    }
    void cleanup()
    {
        // The shown boxes outlive the window: the one from aFailedUndoKeepsItsStep would otherwise
        // be counted by a later test that expects none.
        toolkit::MessageBoxSeam::clear();
        f.close();
    }

    void eachChangeIsUndoneAndRedone_data()
    {
        // tapa picks the case of the switch in the test, so the two must be numbered alike. kysely
        // must give a single value; an SQL NULL is compared as the text "NULL".
        QTest::addColumn<int>("tapa");
        QTest::addColumn<QString>("kysely");
        QTest::addColumn<QString>("ennen");
        QTest::addColumn<QString>("jalkeen");
        const QString tiistai = QStringLiteral("SELECT Tiistai FROM tunnit WHERE viikko=1 AND tunti=3");
        QTest::newRow("typed text") << 0 << QStringLiteral("SELECT Maanantai FROM tunnit WHERE viikko=1 AND tunti=1")
                                    << "NULL"
                                    << "Historia";
        QTest::newRow("typed time") << 1 << QStringLiteral("SELECT klo FROM tunnit WHERE viikko=1 AND tunti=2")
                                    << "08:00:00"
                                    << "08:30:00";
        QTest::newRow("cut") << 2 << tiistai << "Kemia"
                             << "NULL";
        QTest::newRow("paste") << 3 << tiistai << "Kemia"
                               << "Fysiikka";
        QTest::newRow("Delete") << 4 << tiistai << "Kemia"
                                << "NULL";
        QTest::newRow("Backspace") << 5 << tiistai << "Kemia"
                                   << "NULL";
        // Counts the matching rows instead of reading the cell: the copy takes the count from 0 to
        // 1, and its undo must bring it back to 0.
        QTest::newRow("copying the week")
            << 6 << QStringLiteral("SELECT count(*) FROM tunnit WHERE viikko=2 AND Tiistai='Kemia'") << "0"
            << "1";
        QTest::newRow("background") << 7 << QStringLiteral("SELECT taustaid FROM käyttäjä") << "1"
                                    << "3";
    }
    void eachChangeIsUndoneAndRedone()
    {
        QFETCH(int, tapa);
        QFETCH(QString, kysely);
        QFETCH(QString, ennen);
        QFETCH(QString, jalkeen);
        if (tapa == 6) {
            // The B week exists, empty: copying asks nothing.
            f.w->haeLukkari(f.firstKid, 2);
            // Showing week 2 made its rows; the A week, which holds Kemia, must be back on screen
            // as the one to copy.
            f.w->haeLukkari(f.firstKid, 1);
        }
        // Proves the starting value first, or a key that did nothing could pass for a good undo
        // later.
        QCOMPARE(scalar(f.db(), kysely), ennen);
        switch (tapa) {
        case 0:
            valitse(0, 4);
            QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("Historia"));
            break;
        case 1:
            valitse(1, 3);
            // The digits are read as a time: 830 is stored as 08:30:00.
            QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("830"));
            break;
        case 2:
            valitse(2, 5);
            nappain(Qt::Key_X, Qt::ControlModifier);
            break;
        case 3:
            QApplication::clipboard()->setText(QStringLiteral("Fysiikka"));
            valitse(2, 5);
            nappain(Qt::Key_V, Qt::ControlModifier);
            break;
        case 4:
            valitse(2, 5);
            nappain(Qt::Key_Delete);
            break;
        case 5:
            valitse(2, 5);
            nappain(Qt::Key_Backspace);
            break;
        case 6: nappain(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier); break;
        case 7: nappain(Qt::Key_3, Qt::ControlModifier); break;
        }
        // Leaving the cell stores it; the week and the picture are stored at once.
        if (tapa <= 5)
            nappain(Qt::Key_Down);
        QCOMPARE(scalar(f.db(), kysely), jalkeen);

        // The change is undone twice so that both redo keys, Ctrl+Y and Ctrl+Shift+Z, have a step
        // to bring back.
        nappain(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), kysely), ennen);
        nappain(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), kysely), jalkeen);
        nappain(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), kysely), ennen);
        nappain(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(scalar(f.db(), kysely), jalkeen);
        // Nothing more to redo: the keys change nothing.
        nappain(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), kysely), jalkeen);
        // The toolbar must follow the undo as well as the file: picture 3 is in force here, and
        // one more Ctrl+Z releases button 3 and presses button 1.
        if (tapa == 7) {
            QCOMPARE(f.sisus().Toolbar1()->button(3)->value(), 1);
            nappain(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(f.sisus().Toolbar1()->button(3)->value(), 0);
            QCOMPARE(f.sisus().Toolbar1()->button(1)->value(), 1);
        }
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
    }

    // An undo that cannot be stored (here another program holds the file's
    // write lock) says so and keeps its step: once the file takes writes
    // again, Ctrl+Z undoes that same change.
    void aFailedUndoKeepsItsStep()
    {
        valitse(0, 4);
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("Historia"));
        nappain(Qt::Key_Down);
        const QString kysely = QStringLiteral("SELECT Maanantai FROM tunnit WHERE viikko=1 AND tunti=1");
        QCOMPARE(scalar(f.db(), kysely), QStringLiteral("Historia"));
        sqlite3* toinen = nullptr;
        QCOMPARE(sqlite3_open_v2(f.db().toUtf8().constData(), &toinen, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once without changing anything. Others can still
        // read the file, but the undo's write is refused.
        QCOMPARE(sqlite3_exec(toinen, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Queued before the key, because the box comes up while the key is being handled.
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        nappain(Qt::Key_Z, Qt::ControlModifier);
        // The lock is let go before the first check: a failing QCOMPARE returns from the test at
        // once and would leave the second connection open and the file locked.
        sqlite3_exec(toinen, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(toinen);
        const auto shown = toolkit::MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().prompt.startsWith(QStringLiteral("Muutosta ei voitu kumota: ")),
                 qPrintable(shown.first().prompt));
        QCOMPARE(scalar(f.db(), kysely), QStringLiteral("Historia"));
        nappain(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), kysely), QStringLiteral("NULL"));
        nappain(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), kysely), QStringLiteral("Historia"));
    }

    // Ctrl+Z while a text is being typed stores it and takes it back: the
    // cell is as before, and Ctrl+Y brings the text.
    void undoWhileTypingTakesTheTextBack()
    {
        // No Down key follows the typing here, so Ctrl+Z arrives with the cell still being edited.
        valitse(0, 6);
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("Kuvis"));
        nappain(Qt::Key_Z, Qt::ControlModifier);
        const QString kysely = QStringLiteral("SELECT Keskiviikko FROM tunnit WHERE viikko=1 AND tunti=1");
        QCOMPARE(scalar(f.db(), kysely), QStringLiteral("NULL"));
        // The grid is checked beside the file: a NULL in the file reads as an empty text in the
        // model.
        QCOMPARE(f.sisus().DBGrid1()->model()->index(0, 6).data().toString(), QString());
        nappain(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), kysely), QStringLiteral("Kuvis"));
        QCOMPARE(f.sisus().DBGrid1()->model()->index(0, 6).data().toString(), QStringLiteral("Kuvis"));
    }

    // A step of the B week undone while the A week shows brings the B week
    // on screen; each user has steps of their own; a deleted user's go.
    void stepsPerUserAndWeek()
    {
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_B, Qt::AltModifier);
        valitse(0, 4);
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("Ruotsi"));
        nappain(Qt::Key_Down);
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_A, Qt::AltModifier);
        const QString b = QStringLiteral("SELECT Maanantai FROM tunnit WHERE viikko=2 AND tunti=1");
        QCOMPARE(scalar(f.db(), b), QStringLiteral("Ruotsi"));

        // Another user has nothing to undo.
        const int toinen = f.showUser(QStringLiteral("EERO"));
        nappain(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), b), QStringLiteral("Ruotsi"));

        // The current user's id is a variable of its own, set back by hand before that user's week
        // is loaded.
        kayttajaId = f.firstKid;
        f.w->haeLukkari(f.firstKid, 1);
        // The A week is on screen, yet this user's latest step belongs to the B week.
        nappain(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(scalar(f.db(), b), QStringLiteral("NULL"));
        QCOMPARE(f.w->naytettyViikko(), std::int16_t(2));

        nappain(Qt::Key_Y, Qt::ControlModifier);
        // A redo moves along the stack and adds nothing to it; a count of 2 would mean that the
        // redo had been recorded as a new change.
        QCOMPARE(f.sisus().kumous().pino(f.firstKid)->count(), 1);
        // A start time typed as it stands changes nothing: no step of its own.
        valitse(0, 3);
        // The B week is still shown, and its first lesson starts at 07:00:00, which is what a
        // typed 7 is read as.
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("7"));
        nappain(Qt::Key_Down);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT klo FROM tunnit WHERE viikko=2 AND tunti=1")),
                 QStringLiteral("07:00:00"));
        QCOMPARE(f.sisus().kumous().pino(f.firstKid)->count(), 1);
        f.w->kayttajaPoistettu(f.firstKid);
        QCOMPARE(f.sisus().kumous().pino(f.firstKid)->count(), 0);
        // EERO changed nothing, so the Ctrl+Z pressed for that user left no step behind either.
        QCOMPARE(f.sisus().kumous().pino(toinen)->count(), 0);
    }
};

QTEST_MAIN(TestKumous)
#include "test_kumous.moc"
