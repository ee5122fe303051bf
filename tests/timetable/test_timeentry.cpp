// SPDX-License-Identifier: GPL-3.0-or-later
// Typing start times into the real grid of the main window with real keys.
#include "mainwindow.h"
#include "toolkit/msgbox.h"
#include "toolkit/toolbar.h"

#include <QLineEdit>
#include <QTest>

using testutil::scalar;

class TestTimeEntry : public QObject {
    Q_OBJECT

    testutil::MainWindowFixture f;
    QStringList m_kirjoitetut; // texts the error handler wrote into the cell

    toolkit::DBGrid* grid() { return f.w->DBGrid1; }

    void valitse(int row, int column)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, f.cellCentre(row, column));
        QCOMPARE(grid()->col(), column);
        QCOMPARE(grid()->row(), row);
    }

    QLineEdit* editori() { return grid()->findChild<QLineEdit*>(); }

    QString klo(int tunti)
    {
        return scalar(f.db(), QStringLiteral("SELECT klo FROM tunnit WHERE kid=%1 AND viikko=1 AND tunti=%2")
                                  .arg(f.firstKid)
                                  .arg(tunti));
    }

    // Types the keys one by one: a string of characters; "\b" is Backspace
    // and "\x1b" Escape.
    void kirjoita(const QString& keys)
    {
        for (QChar c : keys) {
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
    void init()
    {
        f.open();
        m_kirjoitetut.clear();
        auto alkuperainen = grid()->onError;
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
        QTest::addColumn<QString>("puskuri");      // what the filter kept
        QTest::addColumn<QStringList>("kirjoitettu"); // texts written on data errors
        QTest::addColumn<QString>("tallessa");     // what the file holds at the end
        QTest::newRow("8 3 0") << "830" << "830" << QStringList{"8:30"} << "08:30:00";
        QTest::newRow("1 0 1 5") << "1015" << "1015" << QStringList{"10:15"} << "10:15:00";
        QTest::newRow("0 7 4 5") << "0745" << "0745" << QStringList{"07:45"} << "07:45:00";
        QTest::newRow("8") << "8" << "8" << QStringList{"08:00"} << "08:00:00";
        QTest::newRow("1 4") << "14" << "14" << QStringList{"14:00"} << "14:00:00";
        QTest::newRow("8 . 3") << "8.3" << "8:3" << QStringList{"8::3", "00:00"} << "00:00:00";
        // A text the field takes as it stands raises no data error.
        QTest::newRow("8 , 3 0") << "8,30" << "8:30" << QStringList{} << "08:30:00";
        QTest::newRow("1 0 : 1 5") << "10:15" << "10:15" << QStringList{} << "10:15:00";
        QTest::newRow("1 2 3 4 5") << "12345" << "12345" << QStringList{"12345:00", "00:00"} << "00:00:00";
        QTest::newRow("9 9 9") << "999" << "999" << QStringList{"9:99", "00:00"} << "00:00:00";
        // Nothing typed: the cell is emptied with Backspace.
        QTest::newRow("(nothing)") << "" << "" << QStringList{"00:00"} << "00:00:00";
    }

    void workedExamples()
    {
        QFETCH(QString, keys);
        QFETCH(QString, puskuri);
        QFETCH(QStringList, kirjoitettu);
        QFETCH(QString, tallessa);
        valitse(1, 3);
        if (keys.isEmpty()) {
            QTest::keyClick(grid(), Qt::Key_F2);
            QVERIFY(editori());
            editori()->end(false);
            kirjoita(QStringLiteral("\b\b\b\b\b"));
            QCOMPARE(editori()->text(), QString());
        } else {
            kirjoita(keys);
            QVERIFY(editori());
            QCOMPARE(editori()->text(), puskuri);
        }
        QCOMPARE(f.w->aikaPuskuri, puskuri);
        // Leave the cell downwards.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(m_kirjoitetut, kirjoitettu);
        QCOMPARE(klo(2), tallessa);
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        QCOMPARE(f.w->aikaPuskuri, QString());
        QCOMPARE(grid()->row(), 2);
        const QString nakyy = QTime::fromString(tallessa, QStringLiteral("HH:mm:ss")).toString(QStringLiteral("h.mm"));
        QCOMPARE(grid()->model()->index(1, 3).data().toString(), nakyy);
    }

    void otherColumnsTakeEveryKey()
    {
        valitse(0, 4);
        QTest::keyClicks(grid(), QStringLiteral("Ma-ti 8.30!"));
        QCOMPARE(f.w->aikaPuskuri, QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE tunti=1")), QStringLiteral("Ma-ti 8.30!"));
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
    }

    void theTimeColumnDropsEverythingElse()
    {
        valitse(2, 3);
        QTest::keyClicks(grid(), QStringLiteral("1a -"));
        QWidget* e = editori();
        QVERIFY(e);
        QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClicks(e, QStringLiteral("x2"));
        QCOMPARE(editori()->text(), QStringLiteral("12"));
        QCOMPARE(f.w->aikaPuskuri, QStringLiteral("12"));
        // Separators become colons, in the editor and in the buffer.
        for (const QString& sep : {QStringLiteral("."), QStringLiteral(",")}) {
            QTest::keyClick(e, Qt::Key_Escape);
            QTest::keyClick(grid(), Qt::Key_Down);
            QCOMPARE(f.w->aikaPuskuri, QString());
            kirjoita(QStringLiteral("8") + sep + QStringLiteral("30"));
            QCOMPARE(editori()->text(), QStringLiteral("8:30"));
            QCOMPARE(f.w->aikaPuskuri, QStringLiteral("8:30"));
            e = editori();
        }
    }

    void escapeKeepsTheBuffer()
    {
        valitse(3, 3);
        kirjoita(QStringLiteral("8"));
        QTest::keyClick(editori(), Qt::Key_Escape);
        QCOMPARE(f.w->aikaPuskuri, QStringLiteral("8"));
        kirjoita(QStringLiteral("30"));
        QCOMPARE(f.w->aikaPuskuri, QStringLiteral("830"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(m_kirjoitetut, QStringList{"8:30"});
        QCOMPARE(klo(4), QStringLiteral("08:30:00"));
    }

    void backspaceTakesBackTheLastCharacter()
    {
        valitse(0, 3);
        kirjoita(QStringLiteral("9\b830"));
        QCOMPARE(editori()->text(), QStringLiteral("830"));
        QCOMPARE(f.w->aikaPuskuri, QStringLiteral("830"));
        QTest::keyClick(editori(), Qt::Key_Down);
        QCOMPARE(klo(1), QStringLiteral("08:30:00"));
    }

    void movingEmptiesTheBuffer()
    {
        valitse(4, 3);
        kirjoita(QStringLiteral("12"));
        QTest::keyClick(editori(), Qt::Key_Escape);
        QCOMPARE(f.w->aikaPuskuri, QStringLiteral("12"));
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(f.w->aikaPuskuri, QString());
        valitse(6, 3);
        kirjoita(QStringLiteral("9"));
        QTest::keyClick(editori(), Qt::Key_Down);
        QCOMPARE(m_kirjoitetut, QStringList{"09:00"});
        QCOMPARE(klo(5), QStringLiteral("11:00:00"));
        QCOMPARE(klo(7), QStringLiteral("09:00:00"));
    }

    void aDataErrorInADayColumnGoesToTheTimeColumn()
    {
        valitse(1, 5);
        QTest::keyClicks(grid(), QString(256, QLatin1Char('a')));
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        QCOMPARE(grid()->col(), 3);
        QCOMPARE(grid()->row(), 1);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Tiistai FROM tunnit WHERE tunti=2")), QStringLiteral("NULL"));
        QVERIFY(m_kirjoitetut.isEmpty());
    }

    void aPendingEditSurvivesAWeekChangeAndClosing()
    {
        valitse(0, 6);
        QTest::keyClicks(grid(), QStringLiteral("Kuvis"));
        QTest::mouseClick(f.w->Toolbar2->button(QStringLiteral("B")), Qt::LeftButton);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Keskiviikko FROM tunnit WHERE viikko=1 AND tunti=1")),
                 QStringLiteral("Kuvis"));
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("B"))->value(), 1);
        valitse(0, 3);
        kirjoita(QStringLiteral("745"));
        f.w->close();
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT klo FROM tunnit WHERE viikko=2 AND tunti=1")), QStringLiteral("07:45:00"));
    }
};

QTEST_MAIN(TestTimeEntry)
#include "test_timeentry.moc"
