// SPDX-License-Identifier: GPL-3.0-or-later
// Typing start times into the real grid of the main window with real keys.
#include "faultvfs.h"
#include "mainwindow.h"
#include "toolkit/msgbox.h"
#include "toolkit/toolbar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using testutil::scalar;

// Drives the timetable grid with simulated mouse clicks and key presses, then compares three
// things: the text in the cell editor, the window's buffer of typed time characters, and what the
// database holds. Each test picks a cell, types into whichever widget has the focus and leaves the
// cell, which makes the grid store the edit. A time text the field refuses goes through the grid's
// error handler; init() wraps that handler so the texts it puts in the cell are logged in order.
// The log and the message boxes shown tell a corrected time from an accepted one or a failed
// store. Grid rows count from 0 and tunti from 1, so row 1 is checked as tunti 2.
class TestTimeEntry : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;
    QStringList m_kirjoitetut; // texts the error handler wrote into the cell

    toolkit::DBGrid* grid() { return f.sisus().DBGrid1(); }

    void valitse(int row, int column)
    {
        // The click goes to the viewport, the child widget that receives mouse events in a Qt
        // scroll area.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, f.cellCentre(row, column));
        QCOMPARE(grid()->col(), column);
        QCOMPARE(grid()->row(), row);
    }

    // Looks the editor up afresh at each call and gives null when the grid has none, so callers
    // that need an open edit check it first.
    QLineEdit* editori() { return grid()->findChild<QLineEdit*>(); }

    QString klo(int tunti)
    {
        // Reads week 1 only, so a test that has switched the week needs a query of its own. The
        // result is the stored form, such as 08:30:00, not the 8.30 the grid shows.
        return scalar(
            f.db(),
            QStringLiteral("SELECT klo FROM tunnit WHERE kid=%1 AND viikko=1 AND tunti=%2").arg(f.firstKid).arg(tunti));
    }

    // Types the keys one by one: a string of characters; "\b" is Backspace
    // and "\x1b" Escape.
    void kirjoita(const QString& keys)
    {
        for (QChar c : keys) {
            // Asked again for each key, because the first key on a selected cell opens the editor
            // and the following ones have to reach that editor.
            QWidget* kohde = QApplication::focusWidget();
            QVERIFY(kohde);
            if (c == QLatin1Char('\b'))
                QTest::keyClick(kohde, Qt::Key_Backspace);
            else if (c == QChar(27))
                QTest::keyClick(kohde, Qt::Key_Escape);
            else
                QTest::keyClick(kohde, c.toLatin1());
        }
    }

private Q_SLOTS:
    // Every connection the program opens goes through a layer that can fill the disk.
    void initTestCase() { testutil::FaultVfs::install(); }

    // QtTest runs this before each test function and each data row, so no row sees the edits or
    // logged texts of another. The window must be open before grid() can be used.
    void init()
    {
        f.open();
        m_kirjoitetut.clear();
        auto alkuperainen = grid()->onError;
        // The earlier handler runs first, as it sets both r and the cell's text. Only calls that
        // end with r at 0 are logged. A text that is refused again brings another call, so one
        // edit can log two texts: 999 gives 9:99 and then 00:00.
        grid()->onError = [this, alkuperainen](std::int16_t e, std::int16_t& r) {
            alkuperainen(e, r);
            if (r == 0)
                m_kirjoitetut << grid()->text();
        };
        toolkit::MessageBoxSeam::clear();
    }

    void cleanup() { f.close(); }

    void workedExamples_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("puskuri");         // what the filter kept
        QTest::addColumn<QStringList>("kirjoitettu"); // texts written on data errors
        QTest::addColumn<QString>("tallessa");        // what the file holds at the end
        // Three characters split after the first: 830 becomes 8:30.
        QTest::newRow("8 3 0") << "830"
                               << "830" << QStringList{"8:30"} << "08:30:00";
        // Four digits split in the middle: 1015 becomes 10:15, and 0745 below keeps its zero.
        QTest::newRow("1 0 1 5") << "1015"
                                 << "1015" << QStringList{"10:15"} << "10:15:00";
        QTest::newRow("0 7 4 5") << "0745"
                                 << "0745" << QStringList{"07:45"} << "07:45:00";
        // One or two digits are a full hour, padded to two digits: 8 becomes 08:00 and 14 becomes
        // 14:00.
        QTest::newRow("8") << "8"
                           << "8" << QStringList{"08:00"} << "08:00:00";
        QTest::newRow("1 4") << "14"
                             << "14" << QStringList{"14:00"} << "14:00:00";
        // The dot is kept as a colon, so the buffer is three characters long and is split like
        // 830. That gives 8::3, which is no time, and the second call falls back to 00:00.
        QTest::newRow("8 . 3") << "8.3"
                               << "8:3" << QStringList{"8::3", "00:00"} << "00:00:00";
        // A text the field takes as it stands raises no data error.
        QTest::newRow("8 , 3 0") << "8,30"
                                 << "8:30" << QStringList{} << "08:30:00";
        QTest::newRow("1 0 : 1 5") << "10:15"
                                   << "10:15" << QStringList{} << "10:15:00";
        // All five digits stay in front of ":00". 12345:00 is refused, so 00:00 follows.
        QTest::newRow("1 2 3 4 5") << "12345"
                                   << "12345" << QStringList{"12345:00", "00:00"} << "00:00:00";
        // The split gives 99 minutes, which is refused in the same way.
        QTest::newRow("9 9 9") << "999"
                               << "999" << QStringList{"9:99", "00:00"} << "00:00:00";
        // Other lengths: the leading digits and ":00".
        QTest::newRow("7 :") << "7:"
                             << "7:" << QStringList{"07:00"} << "07:00:00";
        // Three digits after the colon make the text no time. Only the 10 in front of the colon
        // counts, so the result is 10:00 and not 10:15.
        QTest::newRow("1 0 : 1 5 5") << "10:155"
                                     << "10:155" << QStringList{"10:00"} << "10:00:00";
        // Leading zeros do not count towards the hour: 00008 gives 08:00.
        QTest::newRow("0 0 0 0 8") << "00008"
                                   << "00008" << QStringList{"08:00"} << "08:00:00";
        // Nothing typed: the cell is emptied with Backspace.
        QTest::newRow("(nothing)") << ""
                                   << "" << QStringList{"00:00"} << "00:00:00";
    }

    void workedExamples()
    {
        QFETCH(QString, keys);
        QFETCH(QString, puskuri);
        QFETCH(QStringList, kirjoitettu);
        QFETCH(QString, tallessa);
        valitse(1, 3);
        if (keys.isEmpty()) {
            // F2 opens the editor on the cell's present text without typing anything, so the
            // buffer stays empty.
            QTest::keyClick(grid(), Qt::Key_F2);
            QVERIFY(editori());
            // Moves the cursor to the end without selecting, so each Backspace takes one
            // character. Five are enough for the longest time, such as 10.00.
            editori()->end(false);
            kirjoita(QStringLiteral("\b\b\b\b\b"));
            QCOMPARE(editori()->text(), QString());
        } else {
            kirjoita(keys);
            QVERIFY(editori());
            QCOMPARE(editori()->text(), puskuri);
        }
        // Compared before the cell is left, since leaving it empties the buffer, as checked
        // further down.
        QCOMPARE(f.sisus().aikaPuskuri(), puskuri);
        // Leave the cell downwards.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(m_kirjoitetut, kirjoitettu);
        QCOMPARE(klo(2), tallessa);
        // Even a time that ends as 00:00 is corrected without a message.
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        QCOMPARE(f.sisus().aikaPuskuri(), QString());
        QCOMPARE(grid()->row(), 2);
        // The grid shows the hour without a leading zero and with a dot: 08:30:00 is shown as 8.30
        // and 00:00:00 as 0.00. The cell is read through the model because the grid now stands on
        // row 2.
        const QString nakyy = QTime::fromString(tallessa, QStringLiteral("HH:mm:ss")).toString(QStringLiteral("h.mm"));
        QCOMPARE(grid()->model()->index(1, 3).data().toString(), nakyy);
    }

    void otherColumnsTakeEveryKey()
    {
        valitse(0, 4);
        QTest::keyClicks(grid(), QStringLiteral("Ma-ti 8.30!"));
        // Digits and a dot typed in a day column must not reach the time buffer.
        QCOMPARE(f.sisus().aikaPuskuri(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE tunti=1")),
                 QStringLiteral("Ma-ti 8.30!"));
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
    }

    void theTimeColumnDropsEverythingElse()
    {
        valitse(2, 3);
        // Only the 1 is kept; the letter, the space and the minus are dropped.
        QTest::keyClicks(grid(), QStringLiteral("1a -"));
        QWidget* e = editori();
        QVERIFY(e);
        // Copy, paste and cut must leave both texts alone. With the x dropped as well and the 2
        // kept, editor and buffer both end as 12.
        QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClicks(e, QStringLiteral("x2"));
        QCOMPARE(editori()->text(), QStringLiteral("12"));
        QCOMPARE(f.sisus().aikaPuskuri(), QStringLiteral("12"));
        // Separators become colons, in the editor and in the buffer.
        for (const QString& sep : {QStringLiteral("."), QStringLiteral(",")}) {
            // Ends the open edit first, so that Down moves the grid to a fresh row and the buffer
            // starts empty.
            QTest::keyClick(e, Qt::Key_Escape);
            QTest::keyClick(grid(), Qt::Key_Down);
            QCOMPARE(f.sisus().aikaPuskuri(), QString());
            kirjoita(QStringLiteral("8") + sep + QStringLiteral("30"));
            QCOMPARE(editori()->text(), QStringLiteral("8:30"));
            QCOMPARE(f.sisus().aikaPuskuri(), QStringLiteral("8:30"));
            // The next round's Escape has to go to the editor opened in this round, not to the one
            // before it.
            e = editori();
        }
    }

    // Esc puts the stored time back in the cell and forgets what was typed,
    // so that what is stored is what the cell shows: 83, Esc, 1415 stores
    // 14:15 (it used to store 00:00, from the digits 831415).
    void escapeEmptiesTheBuffer()
    {
        valitse(3, 3);
        kirjoita(QStringLiteral("83"));
        QTest::keyClick(editori(), Qt::Key_Escape);
        QVERIFY(!grid()->isEditing());
        QCOMPARE(grid()->model()->index(3, 3).data().toString(), QStringLiteral("10.00"));
        QCOMPARE(f.sisus().aikaPuskuri(), QString());
        kirjoita(QStringLiteral("1415"));
        QCOMPARE(editori()->text(), QStringLiteral("1415"));
        QCOMPARE(f.sisus().aikaPuskuri(), QStringLiteral("1415"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // A single logged text shows that the 83 left nothing behind.
        QCOMPARE(m_kirjoitetut, QStringList{"14:15"});
        QCOMPARE(klo(4), QStringLiteral("14:15:00"));
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
    }

    void backspaceTakesBackTheLastCharacter()
    {
        valitse(0, 3);
        // The Backspace has to remove the 9 from the buffer as well as from the editor; otherwise
        // the time would be built from 9830.
        kirjoita(QStringLiteral("9\b830"));
        QCOMPARE(editori()->text(), QStringLiteral("830"));
        QCOMPARE(f.sisus().aikaPuskuri(), QStringLiteral("830"));
        QTest::keyClick(editori(), Qt::Key_Down);
        QCOMPARE(klo(1), QStringLiteral("08:30:00"));
        // On a selected cell that is not being edited, Backspace starts the
        // edit and erases the cell's text, as typing over it would; the
        // buffer, empty, stays so, and Escape brings the time back.
        valitse(2, 3);
        QTest::keyClick(grid(), Qt::Key_Backspace);
        QVERIFY(editori());
        QCOMPARE(editori()->text(), QString());
        QCOMPARE(f.sisus().aikaPuskuri(), QString());
        QTest::keyClick(editori(), Qt::Key_Escape);
        QCOMPARE(klo(3), QStringLiteral("09:00:00"));
    }

    void movingEmptiesTheBuffer()
    {
        valitse(4, 3);
        // A time the field takes raises no data error: the buffer is left
        // full until the cell changes.
        kirjoita(QStringLiteral("11:30"));
        QCOMPARE(f.sisus().aikaPuskuri(), QStringLiteral("11:30"));
        QTest::keyClick(editori(), Qt::Key_Down);
        QCOMPARE(f.sisus().aikaPuskuri(), QString());
        // Down stopped on row 5, so this picks another cell with the buffer already empty.
        valitse(6, 3);
        kirjoita(QStringLiteral("9"));
        QTest::keyClick(editori(), Qt::Key_Down);
        // The log holds 09:00 alone: 11:30 was taken as typed, and none of it was joined to the 9.
        QCOMPARE(m_kirjoitetut, QStringList{"09:00"});
        QCOMPARE(klo(5), QStringLiteral("11:30:00"));
        QCOMPARE(klo(7), QStringLiteral("09:00:00"));
    }

    // Nothing typed is lost: what the grid cannot store stays in the editor
    // with a Finnish message, and nothing erases a cell unasked.
    void nothingTypedIsLost_data()
    {
        QTest::addColumn<int>("sarake");
        // Must name the database column that the grid column in sarake shows, since the checks
        // read the stored value by this name.
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("miten");      // what is done in the cell
        QTest::addColumn<QString>("editorissa"); // the editor's text afterwards, "-" for no editor
        QTest::addColumn<QString>("tallessa");   // what the file holds afterwards
        QTest::addColumn<QString>("viesti");     // the start of the message shown, empty for none
        QTest::newRow("empty paste on a selected cell") << 5 << "Tiistai"
                                                        << "paste"
                                                        << "-"
                                                        << "Kemia"
                                                        << "";
        QTest::newRow("empty paste over selected text") << 5 << "Tiistai"
                                                        << "edit paste"
                                                        << "Kemia"
                                                        << "Kemia"
                                                        << "";
        // The editor takes 255 characters, so the last of the 256 is dropped and the rest is
        // stored.
        QTest::newRow("256 characters") << 5 << "Tiistai"
                                        << "256"
                                        << "-" << QString(255, QLatin1Char('a')) << "";
        QTest::newRow("refused in a day cell") << 5 << "Tiistai"
                                               << "full"
                                               << "Fysiikka"
                                               << "Kemia"
                                               << "Muutosta ei voitu tallentaa.\r\n";
        // The editor holds 8:30 and not 830, because the error handler has already rewritten the
        // text when the store fails.
        QTest::newRow("refused in the time column") << 3 << "klo"
                                                    << "full"
                                                    << "8:30"
                                                    << "08:00:00"
                                                    << "Muutosta ei voitu tallentaa.\r\n";
    }

    void nothingTypedIsLost()
    {
        QFETCH(int, sarake);
        QFETCH(QString, kentta);
        QFETCH(QString, miten);
        QFETCH(QString, editorissa);
        QFETCH(QString, tallessa);
        QFETCH(QString, viesti);
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Tiistai='Kemia' WHERE tunti=2"));
        // The row was changed directly in the database, so the grid has to read it again before
        // the cell is picked.
        f.sisus().Data1()->refresh();
        // With nothing on the clipboard, a paste has no text to insert and must not erase what is
        // there.
        QGuiApplication::clipboard()->clear();
        valitse(1, sarake);
        if (miten == QLatin1String("paste")) {
            QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        } else if (miten == QLatin1String("edit paste")) {
            QTest::keyClick(grid(), Qt::Key_F2);
            // A paste replaces the selection, so here an empty one could wipe the whole cell.
            editori()->selectAll();
            QTest::keyClick(editori(), Qt::Key_V, Qt::ControlModifier);
        } else if (miten == QLatin1String("256")) {
            // Opens the editor with the cell's text erased, so the length is counted from zero.
            QTest::keyClick(grid(), Qt::Key_Backspace);
            QTest::keyClicks(editori(), QString(256, QLatin1Char('a')));
            QCOMPARE(editori()->text().size(), 255);
            QTest::keyClick(editori(), Qt::Key_Return);
        } else {
            kirjoita(sarake == 3 ? QStringLiteral("830") : QStringLiteral("Fysiikka"));
            // The disk is full only while this object lives, which is to the end of this block.
            // The text is typed before it, so the store on Down is what fails, and the later retry
            // finds room.
            testutil::FaultVfs::Full taysi;
            // Queued before the key press, because the message box comes up while Down is being
            // handled.
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
            QTest::keyClick(editori(), Qt::Key_Down);
        }
        if (editorissa == QLatin1String("-")) {
            QVERIFY(!grid()->isEditing());
        } else {
            QVERIFY(grid()->isEditing());
            QCOMPARE(editori()->text(), editorissa);
            // Down was pressed, but a refused store must keep the grid on the same cell.
            QCOMPARE(grid()->row(), 1);
            QCOMPARE(grid()->col(), sarake);
        }
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT %1 FROM tunnit WHERE tunti=2").arg(kentta)), tallessa);
        const QList<toolkit::ShownBox> laatikot = toolkit::MessageBoxSeam::shown();
        QCOMPARE(laatikot.size(), viesti.isEmpty() ? 0 : 1);
        if (!viesti.isEmpty()) {
            QVERIFY2(laatikot[0].prompt.startsWith(viesti), qPrintable(laatikot[0].prompt));
            // The message has to give the reason too, here that the disk is full.
            QVERIFY2(laatikot[0].prompt.contains(QStringLiteral("Levy on täynnä.")), qPrintable(laatikot[0].prompt));
            // The disk has room again: the same edit is stored on leaving.
            QTest::keyClick(editori(), Qt::Key_Down);
            QCOMPARE(scalar(f.db(), QStringLiteral("SELECT %1 FROM tunnit WHERE tunti=2").arg(kentta)),
                     sarake == 3 ? QStringLiteral("08:30:00") : editorissa);
            QCOMPARE(grid()->row(), 2);
        }
    }

    void aPendingEditSurvivesAWeekChangeAndClosing()
    {
        valitse(0, 6);
        QTest::keyClicks(grid(), QStringLiteral("Kuvis"));
        // The edit is still open when the week changes. It must be stored in week 1, where it was
        // typed, before the grid shows week 2.
        QTest::mouseClick(f.sisus().Toolbar2()->button(QStringLiteral("B")), Qt::LeftButton);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Keskiviikko FROM tunnit WHERE viikko=1 AND tunti=1")),
                 QStringLiteral("Kuvis"));
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("B"))->value(), 1);
        valitse(0, 3);
        // Week 2 is now shown, so this edit belongs there. Closing the window must store it and
        // also turn 745 into 07:45.
        kirjoita(QStringLiteral("745"));
        f.w->close();
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT klo FROM tunnit WHERE viikko=2 AND tunti=1")),
                 QStringLiteral("07:45:00"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file, and its name must follow this file's name.
QTEST_MAIN(TestTimeEntry)
#include "test_timeentry.moc"
