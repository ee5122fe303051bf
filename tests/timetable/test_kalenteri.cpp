// SPDX-License-Identifier: GPL-3.0-or-later
// Copying a week to the other and the iCalendar export, in the real main
// window over a real file; the exported file is read back with libical.
#include "mainwindow.h"
#include "modal.h"
#include "store/settings.h"
#include "timetable/features/kalenteri.h"
#include "timetable/features/viikot.h"
#include "toolkit/modules.h"
#include "toolkit/msgbox.h"
#include "toolkit/printer.h"
#include "toolkit/toolbar.h"

#include <libical/ical.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <tuple>

using testutil::rows;
using testutil::scalar;

namespace
{

const QString viikonKysely = QStringLiteral(
    "SELECT tunti, klo, Maanantai, Tiistai, Keskiviikko, Torstai, Perjantai FROM tunnit WHERE kid=%1 AND viikko=%2 "
    "ORDER BY tunti");

// Lets unique_ptr own a parsed calendar. Freeing the root also frees the components and properties
// inside it, so the raw pointers that tarkista takes from it are borrowed and must not be freed or
// used after it.
struct IcalFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// Drops the time and the zone: the date as it is written in the file, without conversion.
QDate paivamaara(const icaltimetype& t)
{
    return QDate(t.year, t.month, t.day);
}
// The wall clock time as written, not converted to UTC, so that 8.15 compares as 8.15 in winter
// and in summer.
QTime kellonaika(const icaltimetype& t)
{
    return QTime(t.hour, t.minute, t.second);
}

// One occurrence of a lesson: the day, start, end and text.
using Kerta = std::tuple<QDate, QTime, QTime, QString>;

// A non-empty cell of a week: the letter (1 A, 2 B), weekday 1 to 5, start,
// end and text.
struct Solu {
    int viikko;
    int paiva;
    QTime alku;
    QTime loppu;
    QString teksti;
};

} // namespace

// Each test drives the window through the fixture, mostly with the keys and clicks of a user, and
// then reads the database or the written file back. Dialogs and message boxes run inside the call
// that opens them, so their handlers and answers have to be in place before the key is sent. SQL
// written straight to the database does not go through the grid, which is why haeLukkari follows
// such writes before the window is used.
class TestKalenteri : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    // Reads the saved rows, not the grid. The query leaves out kid and viikko, so the two weeks of
    // a user compare equal when their row numbers, times and texts do. A week without rows gives
    // an empty vector.
    std::vector<QStringList> viikko(int kid, int vko) { return rows(f.db(), viikonKysely.arg(kid).arg(vko)); }

    void aktivoi()
    {
        // The key shortcuts of the tests need an active window. A failing QVERIFY here marks the
        // test failed but returns from this helper alone; the caller goes on.
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    }

    // Goes through the shortcut of the window instead of calling the copy directly. The call
    // returns when the copy is over, its question included, so an answer has to be queued first.
    void kopioi() { QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier); }

    // A second user with both weeks filled, to show that nothing of theirs moves.
    int toinenKayttaja()
    {
        // Row t starts at 6 + t o'clock, padded to two digits: row 1 at 07:00:00, row 14 at
        // 20:00:00. The texts carry the row number (ma1, ti1 ...), so a row that changed place
        // would show in the comparison.
        const int muu = testutil::addUser(f.db(), QStringLiteral("MUU"));
        for (int vko = 1; vko <= 2; ++vko)
            for (int t = 1; t <= 14; ++t)
                testutil::sql(f.db(),
                              QStringLiteral("INSERT INTO tunnit VALUES (%1, %2, %3, '%4:00:00', 'ma%3', 'ti%3', "
                                             "'ke%3', 'to%3', 'pe%3')")
                                  .arg(muu)
                                  .arg(vko)
                                  .arg(t)
                                  .arg(6 + t, 2, 10, QLatin1Char('0')));
        // The id lets the caller take a snapshot of these rows before the copy and compare it
        // afterwards.
        return muu;
    }

    void taytaA()
    {
        // Row 2 gets a start time off the full hour, so that a copy that took the texts but not
        // the times would be noticed. The semicolon and comma in the Wednesday text are inside an
        // SQL string and do not end the statement.
        testutil::sql(
            f.db(),
            QStringLiteral("UPDATE tunnit SET klo='08:15:00', Maanantai='Matikka', Perjantai='Äidinkieli' "
                           "WHERE kid=%1 AND viikko=1 AND tunti=2;"
                           "UPDATE tunnit SET Keskiviikko='Kemia; lab, 12' WHERE kid=%1 AND viikko=1 AND tunti=6;")
                .arg(f.firstKid));
        // The UPDATE went past the window; loading the A week again brings the grid in line with
        // the database.
        f.w->haeLukkari(f.firstKid, 1);
    }

    // Every occurrence that the file's events make, expanded with libical,
    // against every occurrence that the cells should have between the dates.
    void tarkista(const QByteArray& tiedosto, int aPariteetti, const QDate& alku, const QDate& loppu,
                  const std::vector<Solu>& solut)
    {
        // The parser wants a string that ends in a null byte, which constData() gives. It returns
        // null for text it can't make a component of. The owner matters because each QVERIFY below
        // may leave the function early.
        std::unique_ptr<icalcomponent, IcalFree> cal(icalparser_parse_string(tiedosto.constData()));
        QVERIFY(cal);
        QCOMPARE(icalcomponent_isa(cal.get()), ICAL_VCALENDAR_COMPONENT);
        icalcomponent* vtz = icalcomponent_get_first_component(cal.get(), ICAL_VTIMEZONE_COMPONENT);
        QVERIFY(vtz);
        QCOMPARE(QString::fromUtf8(icalproperty_get_tzid(icalcomponent_get_first_property(vtz, ICAL_TZID_PROPERTY))),
                 QStringLiteral("Europe/Helsinki"));
        // Summer time has to be described too: a range from December to May crosses the change of
        // the clocks in March, and the lessons must keep their local time over it.
        QVERIFY(icalcomponent_get_first_component(vtz, ICAL_XDAYLIGHT_COMPONENT));

        // Sets, so that the order of the events in the file does not matter.
        std::set<Kerta> saatu;
        int tapahtumia = 0;
        // The position of this walk is kept inside cal itself. Another get_first_component call on
        // cal within the loop would move it; the property lookups below go to ev and leave it
        // alone.
        for (icalcomponent* ev = icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal.get(), ICAL_VEVENT_COMPONENT)) {
            ++tapahtumia;
            icalproperty* alkuP = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
            // The start has to name its zone. With a bare UTC time, a lesson at 8.15 would move by
            // an hour when summer time begins.
            icalparameter* tzid = icalproperty_get_first_parameter(alkuP, ICAL_TZID_PARAMETER);
            QVERIFY(tzid);
            QCOMPARE(QString::fromUtf8(icalparameter_get_tzid(tzid)), QStringLiteral("Europe/Helsinki"));
            QVERIFY(icalproperty_get_first_parameter(icalcomponent_get_first_property(ev, ICAL_DTEND_PROPERTY),
                                                     ICAL_TZID_PARAMETER));
            QVERIFY(icalcomponent_get_first_property(ev, ICAL_UID_PROPERTY));
            QVERIFY(icalcomponent_get_first_property(ev, ICAL_DTSTAMP_PROPERTY));
            // A and B weeks alternate, so a cell recurs weekly with interval 2. As DTSTART has a
            // zone, RFC 5545 wants UNTIL in UTC.
            icalproperty* rr = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
            QVERIFY(rr);
            const icalrecurrencetype toisto = icalproperty_get_rrule(rr);
            QCOMPARE(toisto.freq, ICAL_WEEKLY_RECURRENCE);
            QCOMPARE(int(toisto.interval), 2);
            QVERIFY(icaltime_is_utc(toisto.until));
            const icaltimetype a = icalproperty_get_dtstart(alkuP);
            const icaltimetype l = icalproperty_get_dtend(icalcomponent_get_first_property(ev, ICAL_DTEND_PROPERTY));
            // A lesson ends on the day it starts. That is what allows the loop below to give the
            // end time of the first occurrence to the later ones without computing their ends.
            QCOMPARE(paivamaara(a), paivamaara(l));
            const QString teksti = QString::fromUtf8(icalcomponent_get_summary(ev));
            // The iterator counts from the start a, which is itself the first occurrence, and
            // gives a null time once UNTIL is passed. That null time is what ends the loop.
            icalrecur_iterator* it = icalrecur_iterator_new(toisto, a);
            QVERIFY(it);
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
                 t = icalrecur_iterator_next(it))
                saatu.insert({paivamaara(t), kellonaika(t), kellonaika(l), teksti});
            // The iterator is not part of cal, so IcalFree does not reach it. Nothing between its
            // creation and this line may return early, or it would leak.
            icalrecur_iterator_free(it);
        }
        // The expected side is built without recurrence rules, by trying each day of the range
        // against each cell. With A weeks even (parity 0), Wednesday 13 January 2027 is in week 2,
        // so it takes the cells with viikko 1 and paiva 3. Both end days belong to the range.
        std::set<Kerta> odotettu;
        for (QDate d = alku; d <= loppu; d = d.addDays(1))
            for (const Solu& s : solut)
                if (d.dayOfWeek() == s.paiva && kalenterinViikko(d, aPariteetti) == s.viikko)
                    odotettu.insert({d, s.alku, s.loppu, s.teksti});
        // Without this, a file with no events would agree with a wrongly chosen range in which no
        // lesson falls.
        QVERIFY(!odotettu.empty());
        // Two loops instead of one comparison of the sets: a failure then names the date and text
        // that is missing, or the one that is extra.
        for (const Kerta& k : odotettu)
            QVERIFY2(saatu.count(k),
                     qPrintable(std::get<0>(k).toString(Qt::ISODate) + QLatin1Char(' ') + std::get<3>(k)));
        for (const Kerta& k : saatu)
            QVERIFY2(odotettu.count(k), qPrintable(QStringLiteral("extra ") + std::get<0>(k).toString(Qt::ISODate) +
                                                   QLatin1Char(' ') + std::get<3>(k)));
        // The program's own count of events must agree with the number that libical finds.
        QCOMPARE(tapahtumia, kalenterinTapahtumat(tiedosto));

        // RFC 5545 lines: CRLF, at most 75 octets, folded on whole characters.
        QVERIFY(tiedosto.endsWith("\r\n"));
        // Splitting at the line feed leaves the carriage return at the end of each piece, and one
        // empty piece after the last CRLF.
        for (const QByteArray& rivi : tiedosto.split('\n')) {
            QVERIFY(rivi.isEmpty() || rivi.endsWith('\r'));
            // 75 octets and the carriage return that the split left.
            QVERIFY2(rivi.size() <= 76, rivi.constData());
            // A fold in the middle of a two-octet letter such as ä would leave half a character on
            // the line. Decoding turns that into a replacement character, and encoding it again
            // gives other bytes than the line had.
            QVERIFY(QString::fromUtf8(rivi).toUtf8() == rivi);
        }
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init before each test function, and before each row of a data-driven one,
        // so a test starts from a newly opened window.
        f.open();
        aktivoi();
    }
    // Runs after a failed test as well, so a test that returned early still has its window closed.
    void cleanup() { f.close(); }

    // The calendar export runs in a module of its own (libical), loaded
    // with the first export: not before it, and not while it is missing,
    // which the message names; nothing is written then. (First of the
    // tests: a module once loaded stays.)
    void theCalendarModuleLoadsWithTheFirstExport()
    {
        // The kernel's list of the files mapped into this process. It shows the module whichever
        // way it was loaded.
        const auto ladattu = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/viikkari-kalenteri.so");
        };
        QVERIFY(!ladattu());
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Maanantai='Matikka' WHERE tunti=1"));
        f.w->haeLukkari(f.firstKid, 1);
        // With the A weeks known, the export dialog has no week to ask about and pressing its
        // button is enough.
        store::writeSetting(*kanta, f.firstKid, QStringLiteral("A-viikot"), QStringLiteral("parilliset"));
        const QString polku = f.folder->path(QStringLiteral("lukujärjestys.ics"));
        // Stands in for the file chooser: the proposed name is ignored and the path in the test
        // folder returned.
        f.kysyKalenteritiedosto = [&](const QString&) { return polku; };
        // One whole export. The handler for the dialog is set before the key is sent, because
        // keyClick does not return until the dialog is closed. The earlier messages are cleared,
        // so that the count of one concerns this export, whether it ends in an error or in
        // success.
        const auto vie = [&] {
            aktivoi();
            testutil::whenModal(QStringLiteral("fKalenteri"), [](QWidget* d) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Vie")), Qt::LeftButton);
            });
            toolkit::MessageBoxSeam::clear();
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
            QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        };

        // An empty folder makes the module missing without touching the built one.
        QTemporaryDir tyhja;
        toolkit::setModuleFolder(tyhja.path());
        // If a check below fails, the function returns at once. The guard then still restores the
        // folder, which is set for the whole process and would otherwise make the later exports
        // fail.
        auto takaisin = qScopeGuard([] { toolkit::setModuleFolder(QStringLiteral(VIIKKARI_PROGRAM_DIR)); });
        vie();
        const QString viesti = toolkit::MessageBoxSeam::shown().first().prompt;
        QVERIFY2(viesti.startsWith(QStringLiteral("Kalenteriin vieminen ei onnistunut: Ohjelman osaa ei voi ladata: "
                                                  "tiedostoa ")),
                 qPrintable(viesti));
        // Just the beginning and the end of the message are compared; the temporary folder differs
        // from run to run.
        QVERIFY2(viesti.endsWith(QStringLiteral("viikkari-kalenteri.so ei ole")), qPrintable(viesti));
        QVERIFY(!QFile::exists(polku));
        QVERIFY(!ladattu());

        // From here the folder is restored by hand, as the second export needs it before the
        // function ends.
        takaisin.dismiss();
        toolkit::setModuleFolder(QStringLiteral(VIIKKARI_PROGRAM_DIR));
        // The same process tries again: a failed load must not be remembered as final.
        vie();
        QVERIFY(ladattu());
        QFile file(polku);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray tiedosto = file.readAll();
        QVERIFY(tiedosto.startsWith("BEGIN:VCALENDAR"));
        QVERIFY(tiedosto.contains("SUMMARY:Matikka"));
    }

    // ---- copy ---------------------------------------------------------------

    void copyToAnEmptyWeekAsksNothing()
    {
        // The snapshot is taken before the copy and compared at the end.
        const int muu = toinenKayttaja();
        const auto muunRivit =
            rows(f.db(), QStringLiteral("SELECT * FROM tunnit WHERE kid=%1 ORDER BY viikko, tunti").arg(muu));
        taytaA();
        // What is being typed is copied too.
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        // This is the Wednesday cell of row 5, as the query after the copy shows. Row 6 already
        // has a Wednesday text from taytaA.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, f.cellCentre(4, 6));
        QTest::keyClicks(g, QStringLiteral("Kemia"));
        // The text must still be in the editor, not in the database, when the copy starts;
        // otherwise the test would not show that the copy saves it first.
        QVERIFY(g->isEditing());
        // The B week has no rows at all yet, so the copy has to create them and not just update
        // them.
        QCOMPARE(
            scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1 AND viikko=2").arg(f.firstKid)),
            QStringLiteral("0"));

        kopioi();
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        QCOMPARE(viikko(f.firstKid, 2), viikko(f.firstKid, 1));
        // Two weeks without rows would also be equal, hence the count.
        QCOMPARE(viikko(f.firstKid, 2).size(), std::size_t(14));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Keskiviikko FROM tunnit WHERE kid=%1 AND viikko=2 AND tunti=5")
                                    .arg(f.firstKid)),
                 QStringLiteral("Kemia"));
        QCOMPARE(scalar(f.db(),
                        QStringLiteral("SELECT klo FROM tunnit WHERE kid=%1 AND viikko=2 AND tunti=2").arg(f.firstKid)),
                 QStringLiteral("08:15:00"));
        // The A week stays on screen; nobody else's rows moved.
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 1));
        QCOMPARE(rows(f.db(), QStringLiteral("SELECT * FROM tunnit WHERE kid=%1 ORDER BY viikko, tunti").arg(muu)),
                 muunRivit);
    }

    void copyOverTextAsksFirst()
    {
        const int muu = toinenKayttaja();
        const auto muunRivit =
            rows(f.db(), QStringLiteral("SELECT * FROM tunnit WHERE kid=%1 ORDER BY viikko, tunti").arg(muu));
        // A B week of start times alone, one of them changed, holds no text:
        // the copy goes over it without a question.
        f.w->haeLukkari(f.firstKid, 2);
        // The row to update exists because showing the B week just before created its rows with
        // their start times.
        testutil::sql(
            f.db(),
            QStringLiteral("UPDATE tunnit SET klo='07:45:00' WHERE kid=%1 AND viikko=2 AND tunti=1").arg(f.firstKid));
        taytaA();
        kopioi();
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        // The week as first copied. The A week is changed next, so that an answer of No (B stays
        // as here) can be told from Yes (B follows A).
        const auto ensimmainen = viikko(f.firstKid, 1);
        QCOMPARE(viikko(f.firstKid, 2), ensimmainen);
        testutil::sql(
            f.db(),
            QStringLiteral("UPDATE tunnit SET Tiistai='Ruotsi', klo='07:30:00' WHERE kid=%1 AND viikko=1 AND tunti=1")
                .arg(f.firstKid));
        f.w->haeLukkari(f.firstKid, 1);

        const QString kysymys =
            QStringLiteral("B-viikolla on jo tekstiä. Korvataanko B-viikko A-viikon kellonajoilla ja teksteillä?");
        // The answer is queued before the key, since the question is asked while kopioi() runs.
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        kopioi();
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        QCOMPARE(toolkit::MessageBoxSeam::shown().first().prompt, kysymys);
        // "Ei" is the default: Enter on the question keeps the other week.
        QCOMPARE(toolkit::MessageBoxSeam::shown().first().flags,
                 int(toolkit::mbYesNo + toolkit::mbQuestion + toolkit::mbDefaultButton2));
        QCOMPARE(viikko(f.firstKid, 2), ensimmainen); // No: untouched

        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        kopioi();
        // The list of shown messages is not cleared between the copies, so the counts add up: one
        // question after No, two after Yes.
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 2);
        QCOMPARE(viikko(f.firstKid, 2), viikko(f.firstKid, 1));
        QVERIFY(viikko(f.firstKid, 2) != ensimmainen);

        // And back: from the B week on screen to the A week.
        QTest::mouseClick(f.sisus().Toolbar2()->button(QStringLiteral("B")), Qt::LeftButton);
        testutil::sql(f.db(),
                      QStringLiteral("UPDATE tunnit SET Torstai='Fysiikka' WHERE kid=%1 AND viikko=2 AND tunti=9")
                          .arg(f.firstKid));
        f.w->haeLukkari(f.firstKid, 2);
        // The menu is opened before its text is read, as the command names the direction of the
        // copy according to the week on screen. popup() returns at once, so the test can go on and
        // hide it.
        f.sisus().DBGrid1()->contextMenu()->popup(QPoint());
        QCOMPARE(f.w->komento(QStringLiteral("Kopioi"))->text(), QStringLiteral("Kopioi B-viikko A-viikoksi"));
        f.sisus().DBGrid1()->contextMenu()->hide();
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        kopioi();
        QCOMPARE(
            toolkit::MessageBoxSeam::shown().last().prompt,
            QStringLiteral("A-viikolla on jo tekstiä. Korvataanko A-viikko B-viikon kellonajoilla ja teksteillä?"));
        QCOMPARE(viikko(f.firstKid, 1), viikko(f.firstKid, 2));
        QCOMPARE(rows(f.db(), QStringLiteral("SELECT * FROM tunnit WHERE kid=%1 ORDER BY viikko, tunti").arg(muu)),
                 muunRivit);
    }

    void copyIsOneTransaction()
    {
        taytaA();
        // The first copy gives the B week its rows, and as that week is empty it asks nothing.
        // Each of them is then marked with a text of its own, so that a single overwritten row
        // would show.
        kopioi();
        testutil::sql(f.db(),
                      QStringLiteral("UPDATE tunnit SET Maanantai='vanha' WHERE kid=%1 AND viikko=2").arg(f.firstKid));
        const auto ennen = viikko(f.firstKid, 2);
        // A save in the middle of the copy fails: another program left a
        // text longer than the field holds in the ninth row.
        testutil::sql(f.db(), QStringLiteral("PRAGMA ignore_check_constraints = ON; UPDATE tunnit SET Maanantai='%1' "
                                             "WHERE kid=%2 AND viikko=1 AND tunti=9")
                                  .arg(QString(300, QLatin1Char('x')))
                                  .arg(f.firstKid));
        // Used in this order: Yes to the question about replacing, OK to the error message.
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        // Called directly and not by the shortcut, to get the result: false when nothing was
        // copied.
        QVERIFY(!f.sisus().kopio().kopioi());
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 2);
        QVERIFY2(toolkit::MessageBoxSeam::shown().last().prompt.startsWith(
                     QStringLiteral("Viikon kopiointi ei onnistunut: ")),
                 qPrintable(toolkit::MessageBoxSeam::shown().last().prompt));
        QCOMPARE(viikko(f.firstKid, 2), ennen); // rows 1 to 8 too

        // A short other week is completed by the copy.
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Maanantai='Kuvis' WHERE kid=%1 AND tunti=9;"
                                             "DELETE FROM tunnit WHERE kid=%1 AND viikko=2 AND tunti>10")
                                  .arg(f.firstKid));
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        QVERIFY(f.sisus().kopio().kopioi());
        QCOMPARE(viikko(f.firstKid, 2), viikko(f.firstKid, 1));
    }

    // ---- iCalendar ----------------------------------------------------------

    void termEnds_data()
    {
        // The rows lie on both sides of the two limits. 31 May and 21 December still belong to the
        // term they end; the day after each belongs to the next one, and 22 December 2026
        // therefore gives a date in 2027.
        QTest::addColumn<QDate>("paiva");
        QTest::addColumn<QDate>("loppu");
        QTest::newRow("January") << QDate(2026, 1, 10) << QDate(2026, 5, 31);
        QTest::newRow("31 May") << QDate(2026, 5, 31) << QDate(2026, 5, 31);
        QTest::newRow("1 June") << QDate(2026, 6, 1) << QDate(2026, 12, 21);
        QTest::newRow("21 December") << QDate(2026, 12, 21) << QDate(2026, 12, 21);
        QTest::newRow("22 December") << QDate(2026, 12, 22) << QDate(2027, 5, 31);
    }

    void termEnds()
    {
        QFETCH(QDate, paiva);
        QFETCH(QDate, loppu);
        QCOMPARE(lukukaudenLoppu(paiva), loppu);
    }

    // The long text has 91 characters but 163 octets in UTF-8, as ä and ö take two each. With
    // SUMMARY: in front it is 171 octets and has to be folded over at least three lines, with fold
    // points among two-octet letters.
    void exportReadBack()
    {
        // A week: Monday 7.00 (next row 8.15), a long Wednesday text at
        // 11.00, Friday 20.00 the last row; B week: Tuesday 9.00.
        const QString pitka = QStringLiteral("Kuvataide ja käsityö ") + QString(70, QChar(0xE4));
        // These updates name no week and must run while the A week is the only one with rows;
        // after the next haeLukkari they would fill the B week too. The line feed, char(10), is
        // expected to become a space in the calendar and char(1) to disappear: Ilta kerho.
        testutil::sql(
            f.db(),
            QStringLiteral("UPDATE tunnit SET Maanantai='Äidinkieli, ruotsi; ääkköset ÅÖ \\ loppu' WHERE tunti=1;"
                           "UPDATE tunnit SET klo='08:15:00' WHERE tunti=2;"
                           "UPDATE tunnit SET Keskiviikko='%1' WHERE tunti=5;"
                           "UPDATE tunnit SET Perjantai='Ilta' || char(10) || 'kerho' || char(1) WHERE tunti=14;")
                .arg(pitka));
        // Showing the B week creates its rows, which the update after it needs. The A week is then
        // brought back on screen.
        f.w->haeLukkari(f.firstKid, 2);
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Tiistai='Matikka 204' WHERE viikko=2 AND tunti=3"));
        f.w->haeLukkari(f.firstKid, 1);
        store::writeSetting(*kanta, f.firstKid, QStringLiteral("A-viikot"), QStringLiteral("parilliset"));
        // A fixed clock, or the proposed dates would depend on the day the test is run. 24
        // December is past the end of the autumn term, so the proposed end is 31 May of the next
        // year.
        f.kello = [] { return QDateTime(QDate(2026, 12, 24), QTime(10, 0)); };

        const QString polku = f.folder->path(QStringLiteral("lukujärjestys.ics"));
        QString ehdotettu;
        // Keeps the proposed path for the comparison below but returns another one, so nothing is
        // written to the user's documents folder.
        f.kysyKalenteritiedosto = [&](const QString& e) {
            ehdotettu = e;
            return polku;
        };
        // The checks in the handler prove nothing if the dialog never opens; the flag shows that
        // it did.
        bool nahty = false;
        testutil::whenModal(QStringLiteral("fKalenteri"), [&](QWidget* d) {
            nahty = true;
            QCOMPARE(d->findChild<QDateEdit*>(QStringLiteral("Alku"))->date(), QDate(2026, 12, 24));
            QCOMPARE(d->findChild<QDateEdit*>(QStringLiteral("Loppu"))->date(), QDate(2027, 5, 31));
            QVERIFY(!d->findChild<QRadioButton*>(QStringLiteral("OnA"))); // known: not asked
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Vie")), Qt::LeftButton);
        });
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(nahty);
        // Named after the user, in the folder the PDF file is proposed in.
        QCOMPARE(ehdotettu, QDir(toolkit::documentsFolder()).filePath(QStringLiteral("Lukujärjestys-TESTI.ics")));
        QFile file(polku);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray tiedosto = file.readAll();
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        QVERIFY(toolkit::MessageBoxSeam::shown().first().prompt.startsWith(
            QStringLiteral("Lukujärjestys tallennettiin kalenteritiedostoon\r\n%1\r\n")
                .arg(QDir::toNativeSeparators(polku))));

        // 2026 has 53 weeks: weeks 52 (A) and 53 (B) are one run, weeks 1 (B),
        // 2 (A) ... another, so each cell has two events where it occurs in both.
        tarkista(tiedosto, 0, QDate(2026, 12, 24), QDate(2027, 5, 31),
                 {{1, 1, QTime(7, 0), QTime(8, 15), QStringLiteral("Äidinkieli, ruotsi; ääkköset ÅÖ \\ loppu")},
                  {1, 3, QTime(11, 0), QTime(12, 0), pitka},
                  {1, 5, QTime(20, 0), QTime(20, 45), QStringLiteral("Ilta kerho")},
                  {2, 2, QTime(9, 0), QTime(10, 0), QStringLiteral("Matikka 204")}});
        // libical escaped the separators in the file itself.
        QVERIFY(tiedosto.contains("SUMMARY:Äidinkieli\\, ruotsi\\; ääkköset ÅÖ \\\\ loppu"));
        // The colon stays as it is: in iCalendar text the comma, semicolon and backslash are
        // escaped, but not the colon.
        QVERIFY(tiedosto.contains("X-WR-CALNAME:Lukujärjestys: TESTI\r\n"));
    }

    // The first and the last day of an export, each on both sides of a
    // lesson's day; 2027 has no week 53 before June, so every range is one
    // run of alternating weeks (A weeks even).
    void exportedDays_data()
    {
        // Wednesday 13 January 2027 is in week 2, an A week. Starting on the 14th, the first
        // Wednesday lesson is on the 27th. Ending on 24 February includes that day's lesson;
        // ending on the 23rd, the last one is on the 10th. 22 January is in week 3, so the one-day
        // range has the Friday lesson of the B week and nothing from the A week.
        QTest::addColumn<QDate>("alku");
        QTest::addColumn<QDate>("loppu");
        QTest::newRow("from an A Wednesday") << QDate(2027, 1, 13) << QDate(2027, 2, 28);
        QTest::newRow("from the day after it, 13 days to the next") << QDate(2027, 1, 14) << QDate(2027, 2, 28);
        QTest::newRow("to an A Wednesday") << QDate(2027, 1, 11) << QDate(2027, 2, 24);
        QTest::newRow("to the day before it") << QDate(2027, 1, 11) << QDate(2027, 2, 23);
        QTest::newRow("one day, a B Friday") << QDate(2027, 1, 22) << QDate(2027, 1, 22);
    }

    void exportedDays()
    {
        QFETCH(QDate, alku);
        QFETCH(QDate, loppu);
        // Built by hand and given straight to kalenteritiedosto, so neither the window nor the
        // database takes part.
        Kalenterilukkari l;
        l.kid = 7;
        l.nimi = QStringLiteral("RAJA");
        // Five empty texts, one for each weekday, as the second row of both weeks. That row makes
        // no events, but its start at 8.00 is where the lesson of the first row ends.
        const std::vector<QString> tyhja(5);
        l.viikot[0] = {
            {1, 2}, {QTime(7, 0), QTime(8, 0)}, {{QStringLiteral("Ma"), "", QStringLiteral("Ke"), "", ""}, tyhja}};
        l.viikot[1] = {{1, 2}, {QTime(7, 0), QTime(8, 0)}, {{"", "", "", "", QStringLiteral("Pe")}, tyhja}};
        const QByteArray tiedosto = kalenteritiedosto(l, alku, loppu, 0, QDateTime(QDate(2027, 1, 1), QTime(12, 0)));
        tarkista(tiedosto, 0, alku, loppu,
                 {{1, 1, QTime(7, 0), QTime(8, 0), QStringLiteral("Ma")},
                  {1, 3, QTime(7, 0), QTime(8, 0), QStringLiteral("Ke")},
                  {2, 5, QTime(7, 0), QTime(8, 0), QStringLiteral("Pe")}});
    }

    void fileNameFromTheUsersName_data()
    {
        // Outer blanks go and inner runs become one. Dots at the start are dropped, and characters
        // such as / : * turn into underscores, so a name can't lead to another folder: ../Ä/B:C*
        // gives _Ä_B_C_. When nothing is left, the hyphen goes as well.
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<QString>("tiedosto");
        QTest::newRow("a name") << "LIISA"
                                << "Lukujärjestys-LIISA.ics";
        QTest::newRow("blanks") << "  ONNI   PETTERI "
                                << "Lukujärjestys-ONNI PETTERI.ics";
        QTest::newRow("a path in the name") << "../Ä/B:C*"
                                            << "Lukujärjestys-_Ä_B_C_.ics";
        QTest::newRow("only dots") << "..."
                                   << "Lukujärjestys.ics";
        QTest::newRow("no name") << ""
                                 << "Lukujärjestys.ics";
    }

    void fileNameFromTheUsersName()
    {
        QFETCH(QString, nimi);
        QFETCH(QString, tiedosto);
        QCOMPARE(kalenteriTiedostonNimi(nimi), tiedosto);
    }

    void exportAsksTheWeekWhenUntold()
    {
        // No A-viikot setting is written in this test, which is what makes the dialog show the
        // week buttons.
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Torstai='Kemia' WHERE tunti=4"));
        f.w->haeLukkari(f.firstKid, 1);
        f.kello = [] { return QDateTime(QDate(2027, 3, 10), QTime(10, 0)); }; // week 10
        const QString polku = f.folder->path(QStringLiteral("k.ics"));
        f.kysyKalenteritiedosto = [&](const QString&) { return polku; };
        testutil::whenModal(QStringLiteral("fKalenteri"), [&](QWidget* d) {
            QCOMPARE(d->findChild<QDateEdit*>(QStringLiteral("Loppu"))->date(), QDate(2027, 5, 31));
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("OnA"))->isChecked());
            // An end before the start is refused and the dialog stays.
            d->findChild<QDateEdit*>(QStringLiteral("Loppu"))->setDate(QDate(2027, 3, 1));
            // Queued before the click, as the message is shown while mouseClick runs. The answer
            // queued for the end of the export is already waiting by then; both are OK, so it does
            // not matter which is used first.
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Vie")), Qt::LeftButton);
            QCOMPARE(toolkit::MessageBoxSeam::shown().last().prompt,
                     QStringLiteral("Päättymispäivä on ennen alkamispäivää."));
            QVERIFY(d->isVisible());
            d->findChild<QDateEdit*>(QStringLiteral("Loppu"))->setDate(QDate(2027, 4, 30));
            // Says that the week of the start day, week 10, is a B week, against the preselected
            // A.
            QTest::mouseClick(d->findChild<QRadioButton*>(QStringLiteral("OnB")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Vie")), Qt::LeftButton);
        });
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        // Returns after the dialog is closed and the file written, so the file can be read right
        // after it.
        f.sisus().kalenteri().vie();
        QFile file(polku);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Week 10 is a B week: the A weeks are the odd ones. The answer is
        // used for the file only.
        tarkista(file.readAll(), 1, QDate(2027, 3, 10), QDate(2027, 4, 30),
                 {{1, 4, QTime(10, 0), QTime(11, 0), QStringLiteral("Kemia")}});
        // Nothing was saved as a setting, so the next export asks again.
        QCOMPARE(f.sisus().viikot().aViikkojenPariteetti(f.firstKid), std::nullopt);
    }

    void exportToAnUnwritablePlace()
    {
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Torstai='Kemia' WHERE tunti=4"));
        // The folders ei/ole do not exist, so the file can't be created there.
        f.kysyKalenteritiedosto = [&](const QString&) { return f.folder->path(QStringLiteral("ei/ole/k.ics")); };
        testutil::whenModal(QStringLiteral("fKalenteri"), [&](QWidget* d) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Vie")), Qt::LeftButton);
        });
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        f.sisus().kalenteri().vie();
        // One message, the error: no report of success may follow it.
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        QVERIFY2(toolkit::MessageBoxSeam::shown().first().prompt.startsWith(QStringLiteral("Kalenteritiedostoa ")),
                 qPrintable(toolkit::MessageBoxSeam::shown().first().prompt));
    }
};

// Makes the application object that widgets need and runs the private slots in the order they are
// declared, which the module test relies on to be first. The moc file is included here because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKalenteri)
#include "test_kalenteri.moc"
