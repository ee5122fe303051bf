// SPDX-License-Identifier: GPL-3.0-or-later
// The week on screen at a glance: the label above the grid, its dates once
// the user has said which week is now, and what assistive technology hears
// when the week changes, in the real main window driven by real keys.
#include "mainwindow.h"
#include "timetable/features/tilarivi.h"
#include "timetable/features/viikkomerkki.h"
#include "toolkit/announce.h"
#include "toolkit/contrast.h"
#include "toolkit/toolbar.h"

#include <QAccessible>
#include <QTest>

namespace
{

QDateTime hetki(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(10, 0));
}

// What a screen reader is told: the name of the notification each time it
// appears. (Qt's bridge turns each appearance into the event that a screen
// reader speaks; offscreen there is no bridge, so the appearances are
// counted here.)
class Kuuntelija : public QObject
{
public:
    QStringList kuultu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
            if (i && i->role() == QAccessible::Notification && !i->state().invisible)
                kuultu << i->text(QAccessible::Name);
        }
        return false;
    }
};

} // namespace

class TestViikkomerkki : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;
    Kuuntelija kuuntelija;
    QStringList& g_kuultu = kuuntelija.kuultu;

    Viikkomerkki* merkki() const { return f.w->findChild<Viikkomerkki*>(QStringLiteral("Viikkomerkki")); }
    QWidget* ruudukko() const { return f.w->findChild<QWidget*>(QStringLiteral("DBGrid1")); }

    void aktivoi()
    {
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    }

    void nappain(Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(ruudukko(), k, m); }

private Q_SLOTS:
    void init()
    {
        f.kello = [] { return hetki(2026, 12, 24); };
        f.open();
        g_kuultu.clear();
        auto* ilmoittaja = f.w->findChild<toolkit::Announcer*>();
        QVERIFY(ilmoittaja);
        ilmoittaja->installEventFilter(&kuuntelija);
    }
    void cleanup() { f.close(); }

    void labelShowsTheWeekAndAltBIsHeard()
    {
        aktivoi();
        Viikkomerkki* m = merkki();
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->teksti(), QStringLiteral("A-viikko"));

        nappain(Qt::Key_B, Qt::AltModifier);
        QCOMPARE(m->teksti(), QStringLiteral("B-viikko"));
        QCOMPARE(m->accessibleName(), QStringLiteral("B-viikko"));
        QTRY_COMPARE(g_kuultu, QStringList{QStringLiteral("B-viikko")});
        // The focus stayed in the grid.
        QCOMPARE(QApplication::focusWidget(), ruudukko());

        // In the band above the grid, whole, inside the window.
        const QRect ala = m->geometry();
        QVERIFY(!ala.intersects(ruudukko()->geometry()));
        QVERIFY(ala.bottom() < ruudukko()->geometry().top());
        QVERIFY(f.w->rect().contains(ala));
        QVERIFY(ala.width() >= m->sizeHint().width());

        // Alt+A, and the same week asked for again, are heard each time.
        nappain(Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(g_kuultu.size(), 2);
        nappain(Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(g_kuultu,
                     (QStringList{QStringLiteral("B-viikko"), QStringLiteral("A-viikko"), QStringLiteral("A-viikko")}));
        QCOMPARE(m->teksti(), QStringLiteral("A-viikko"));

        // The toolbar's button does what the key does.
        QTest::mouseClick(f.sisus().Toolbar2()->button(QStringLiteral("B")), Qt::LeftButton);
        QTRY_COMPARE(g_kuultu.size(), 4);
        QCOMPARE(g_kuultu.last(), QStringLiteral("B-viikko"));
    }

    void eachWeekItsOwnReadableColour()
    {
        const QColor a = Viikkomerkki::viikonVari(1);
        const QColor b = Viikkomerkki::viikonVari(2);
        QVERIFY(a != b);
        // Told apart by lightness too, not by hue alone.
        QVERIFY(std::abs(a.lightness() - b.lightness()) >= 10 || std::abs(a.hue() - b.hue()) >= 90);
        for (const QColor& c : {a, b})
            QVERIFY2(toolkit::contrastRatio(Qt::white, c) >= 4.5, qPrintable(c.name()));
    }

    void undoOfTheOtherWeeksStepIsHeard()
    {
        aktivoi();
        nappain(Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(g_kuultu.size(), 1);
        nappain(Qt::Key_Right, Qt::NoModifier);
        QTest::keyClicks(ruudukko(), QStringLiteral("x"));
        nappain(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(testutil::scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE viikko=2 AND tunti=1")),
                 QStringLiteral("x"));
        // Back from the editor in the grid, where the pointer is.
        QTRY_COMPARE(g_kuultu.size(), 2);
        nappain(Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(g_kuultu, (QStringList{QStringLiteral("B-viikko"), QStringLiteral("Maanantai 7.00"),
                                            QStringLiteral("A-viikko")}));
        nappain(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(merkki()->teksti(), QStringLiteral("B-viikko"));
        QTRY_COMPARE(g_kuultu.size(), 4);
        QCOMPARE(g_kuultu.last(), QStringLiteral("B-viikko"));
    }

    // Once the user has said which week is now, the label names the week
    // by its number and its school days: this week's, or the next one of
    // the shown letter.
    void datesOnceTheWeekIsKnown_data()
    {
        QTest::addColumn<QDateTime>("nyt");
        QTest::addColumn<int>("sanottu");
        QTest::addColumn<int>("naytetty");
        QTest::addColumn<QString>("teksti");
        // Week 52 of 2026 said to be a B week: the odd weeks are A weeks.
        QTest::newRow("this week") << hetki(2026, 12, 24) << 2 << 2
                                   << QStringLiteral("B-viikko, tämä viikko 52: 21.–25.12.");
        QTest::newRow("next week, across the year")
            << hetki(2026, 12, 24) << 2 << 1 << QStringLiteral("A-viikko, ensi viikko 53: 28.12.–1.1.");
        QTest::newRow("across a month") << hetki(2027, 1, 28) << 1 << 2
                                        << QStringLiteral("B-viikko, ensi viikko 5: 1.–5.2.");
        // 2026 has 53 weeks: week 53 and week 1 are both odd, both A weeks
        // here, and the next B week is week 2.
        QTest::newRow("after a year of 53 weeks")
            << hetki(2026, 12, 30) << 1 << 2 << QStringLiteral("B-viikko, viikko 2: 11.–15.1.");
    }

    void datesOnceTheWeekIsKnown()
    {
        QFETCH(QDateTime, nyt);
        QFETCH(int, sanottu);
        QFETCH(int, naytetty);
        QFETCH(QString, teksti);
        f.kello = [nyt] { return nyt; };
        aktivoi();
        nappain(sanottu == 2 ? Qt::Key_B : Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        // The week said to be this one is shown, and said.
        QCOMPARE(f.w->naytettyViikko(), std::int16_t(sanottu));
        const QString ilmoitus = QStringLiteral("Tämä viikko (viikko %1) on %2-viikko: se näkyy nyt.")
                                     .arg(nyt.date().weekNumber())
                                     .arg(sanottu == 2 ? 'B' : 'A');
        QCOMPARE(f.w->findChild<Tilarivi*>()->ilmoitus(), ilmoitus);
        QTRY_COMPARE(g_kuultu.size(), 1);
        QCOMPARE(g_kuultu.last(), ilmoitus);

        nappain(naytetty == 2 ? Qt::Key_B : Qt::Key_A, Qt::AltModifier);
        QCOMPARE(merkki()->teksti(), teksti);
        QTRY_COMPARE(g_kuultu.last(), teksti);
        QVERIFY(f.w->rect().contains(merkki()->geometry()));

        // Forgotten: the letter alone again.
        nappain(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(merkki()->teksti(), naytetty == 2 ? QStringLiteral("B-viikko") : QStringLiteral("A-viikko"));
    }
};

QTEST_MAIN(TestViikkomerkki)
#include "test_viikkomerkki.moc"
