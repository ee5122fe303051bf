// SPDX-License-Identifier: GPL-3.0-or-later
// Everyday use of the main window: Delete on a cell, a new B week's start
// times, and what the window says after printing and after the calendar
// export.
#include "mainwindow.h"
#include "modal.h"
#include "timetable/features/tilarivi.h"
#include "toolkit/msgbox.h"
#include "toolkit/printer.h"
#include "toolkit/toolbar.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

using testutil::rows;
using testutil::scalar;
using testutil::sql;

class TestArki : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    void paina(const char* key)
    {
        QTest::mouseClick(f.sisus().Toolbar2()->button(QString::fromLatin1(key)), Qt::LeftButton);
    }

    void valitse(int rivi, int sarake)
    {
        QTest::mouseClick(f.sisus().DBGrid1()->viewport(), Qt::LeftButton, {}, f.cellCentre(rivi, sarake));
    }

    QString kentassa(const QString& kentta, int tunti, int vko = 1)
    {
        return scalar(f.db(), QStringLiteral("SELECT %1 FROM tunnit WHERE kid=%2 AND viikko=%3 AND tunti=%4")
                                  .arg(kentta)
                                  .arg(f.firstKid)
                                  .arg(vko)
                                  .arg(tunti));
    }

private Q_SLOTS:
    void init() { f.open(QStringLiteral("AINO")); }
    void cleanup()
    {
        toolkit::setPrinterFactory(nullptr);
        toolkit::MessageBoxSeam::clear();
        f.close();
    }

    // Delete on a selected cell empties it as Backspace does, in a day
    // column and in the time column, where an empty time becomes 00.00 as
    // any time without digits does; the cell is stored on leaving it.
    void deleteEmptiesASelectedCell_data()
    {
        QTest::addColumn<int>("nappain");
        QTest::addColumn<int>("sarake");
        QTest::addColumn<QString>("kentta");
        QTest::newRow("Delete, a day") << int(Qt::Key_Delete) << 5 << "Tiistai";
        QTest::newRow("Backspace, a day") << int(Qt::Key_Backspace) << 5 << "Tiistai";
        QTest::newRow("Delete, the time") << int(Qt::Key_Delete) << 3 << "klo";
        QTest::newRow("Backspace, the time") << int(Qt::Key_Backspace) << 3 << "klo";
    }
    void deleteEmptiesASelectedCell()
    {
        QFETCH(int, nappain);
        QFETCH(int, sarake);
        QFETCH(QString, kentta);
        sql(f.db(), QStringLiteral("UPDATE tunnit SET Tiistai='Kemia' WHERE tunti=3"));
        f.w->haeLukkari(f.firstKid, 1);
        valitse(2, sarake);
        QTest::keyClick(f.sisus().DBGrid1(), static_cast<Qt::Key>(nappain));
        auto* editori = f.sisus().DBGrid1()->findChild<QLineEdit*>();
        QVERIFY(editori && editori->isVisible());
        QCOMPARE(editori->text(), QString());
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_Down);
        QCOMPARE(kentassa(kentta, 3), sarake == 3 ? QStringLiteral("00:00:00") : QStringLiteral("NULL"));
        QCOMPARE(kentassa(sarake == 3 ? QStringLiteral("Tiistai") : QStringLiteral("klo"), 3),
                 sarake == 3 ? QStringLiteral("Kemia") : QStringLiteral("09:00:00"));
    }

    // While a text is being edited Delete is the editor's: it takes the
    // character after the cursor.
    void deleteInAnEditorTakesOneCharacter()
    {
        valitse(0, 4);
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("Kemia"));
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_Home);
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_Delete);
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_Down);
        QCOMPARE(kentassa(QStringLiteral("Maanantai"), 1), QStringLiteral("emia"));
    }

    // A new B week starts at the A week's start times with its days empty;
    // lessons without a time in the A week have none in the B week either.
    void newBWeekTakesTheAWeeksStartTimes()
    {
        sql(f.db(), QStringLiteral("UPDATE tunnit SET klo=time('08:15:00', '+' || ((tunti - 2) * 55) || ' minutes'), "
                                   "Maanantai='Matikka' WHERE kid=%1 AND viikko=1 AND tunti>=2 AND tunti<=9;"
                                   "UPDATE tunnit SET klo=NULL WHERE kid=%1 AND viikko=1 AND tunti=1")
                        .arg(f.firstKid));
        const auto aAjat = rows(
            f.db(),
            QStringLiteral("SELECT tunti, klo FROM tunnit WHERE kid=%1 AND viikko=1 ORDER BY tunti").arg(f.firstKid));
        QCOMPARE(aAjat.at(1), (QStringList{"2", "08:15:00"}));
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(f.w->naytettyViikko(), std::int16_t(2));
        QCOMPARE(rows(f.db(), QStringLiteral("SELECT tunti, klo FROM tunnit WHERE kid=%1 AND viikko=2 ORDER BY tunti")
                                  .arg(f.firstKid)),
                 aAjat);
        QCOMPARE(
            scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE viikko=2 AND (Maanantai IS NOT NULL OR "
                                          "Tiistai IS NOT NULL OR Keskiviikko IS NOT NULL OR Torstai IS NOT NULL "
                                          "OR Perjantai IS NOT NULL)")),
            QStringLiteral("0"));
        QCOMPARE(f.sisus().DBGrid1()->model()->index(1, 3).data().toString(), QStringLiteral("8.15"));

        // Shown again, the B week keeps its own times.
        sql(f.db(), QStringLiteral("UPDATE tunnit SET klo='07:30:00' WHERE viikko=1 AND tunti=2"));
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_A, Qt::AltModifier);
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(kentassa(QStringLiteral("klo"), 2, 2), QStringLiteral("08:15:00"));
    }

    // Without an A week (a user made elsewhere whose B week is shown
    // first) the B week is the template: 7.00 to 20.00.
    void bWeekWithoutAnAWeekIsTheTemplate()
    {
        const int kid = testutil::addUser(f.db(), QStringLiteral("EERO"));
        kayttajaId = kid;
        f.w->haeLukkari(kid, 2);
        const auto ajat = rows(f.db(), QStringLiteral("SELECT klo FROM tunnit WHERE kid=%1 ORDER BY tunti").arg(kid));
        QCOMPARE(int(ajat.size()), 14);
        QCOMPARE(ajat.front().front(), QStringLiteral("07:00:00"));
        QCOMPARE(ajat.back().front(), QStringLiteral("20:00:00"));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1 AND viikko=1").arg(kid)),
                 QStringLiteral("0"));
    }

    // After a page has gone out the status line says where, at what time;
    // a failed print says nothing there.
    void statusLineSaysWhereThePageWent()
    {
        f.kello = [] { return QDateTime(QDate(2026, 12, 21), QTime(9, 41)); };
        const QString pdf = f.folder->path(QStringLiteral("sivu.pdf"));
        toolkit::setPrinterFactory([pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        QVERIFY(!f.sisus().Tilarivi1()->isVisible());
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(QFile::exists(pdf));
        QVERIFY(f.sisus().Tilarivi1()->isVisible());
        QCOMPARE(f.sisus().Tilarivi1()->ilmoitus(),
                 QStringLiteral("Lukujärjestys tulostui tiedostoon %1 klo 9.41.").arg(QDir::toNativeSeparators(pdf)));
        // It lies below the toolbars and their bands, inside the window, over
        // nothing else.
        const QRect alue = f.sisus().Tilarivi1()->geometry();
        QVERIFY(alue.top() >= f.sisus().Toolbar2()->geometry().bottom());
        for (const toolkit::Toolbar* t : {f.sisus().Toolbar1(), f.sisus().Toolbar2()})
            QVERIFY(!alue.intersects(t->band()->geometry()));
        QVERIFY(f.w->rect().contains(alue));
        QVERIFY(!alue.intersects(f.sisus().DBGrid1()->geometry()));

        // No printer: the PDF offered instead and saved; the line says so.
        const QString tallennettu = f.folder->path(QStringLiteral("oma.pdf"));
        toolkit::setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        toolkit::FileDialogSeam::queueAnswer(tallennettu);
        paina("Tulosta");
        QVERIFY(QFile::exists(tallennettu));
        QCOMPARE(f.sisus().Tilarivi1()->ilmoitus(),
                 QStringLiteral("Lukujärjestys tallentui PDF-tiedostoon %1 klo 9.41.")
                     .arg(QDir::toNativeSeparators(tallennettu)));

        // A note too long for the line is cut in the middle: its start and
        // its time stay, and the tooltip has the whole of it.
        const QString kauas = f.folder->path(QString(120, QLatin1Char('k')));
        QVERIFY(QDir().mkpath(kauas));
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        toolkit::FileDialogSeam::queueAnswer(kauas + QLatin1Char('/') + QString(120, QLatin1Char('t')) +
                                             QStringLiteral(".pdf"));
        paina("Tulosta");
        const Tilarivi* rivi = f.sisus().Tilarivi1();
        QVERIFY2(rivi->text().size() < rivi->ilmoitus().size(), qPrintable(rivi->text()));
        QVERIFY2(rivi->text().startsWith(QStringLiteral("Lukujärjestys tallentui PDF-tiedostoon ")) &&
                     rivi->text().endsWith(QStringLiteral(".pdf klo 9.41.")),
                 qPrintable(rivi->text()));
        QCOMPARE(rivi->toolTip(), rivi->ilmoitus());
        toolkit::FileDialogSeam::clear();
    }

    // The calendar message names the file on a line of its own, shown whole
    // in the real message box, and says what to do with it.
    void calendarMessageNamesTheFileWhole()
    {
        const QString kansio = f.folder->path(QStringLiteral("Hyvin pitkä kansion nimi jossa on välejä/"
                                                             "toinen_kansio_ilman_valeja_ja_viela_pidempi_nimi"));
        QVERIFY(QDir().mkpath(kansio));
        const QString polku = kansio + QStringLiteral("/Lukujärjestys-AINO.ics");
        f.kysyKalenteritiedosto = [&](const QString&) { return polku; };
        testutil::whenModal(QStringLiteral("fKalenteri"), [&](QWidget* d) {
            d->findChild<QDateEdit*>(QStringLiteral("Loppu"))->setDate(QDate(2027, 5, 31));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Vie")), Qt::LeftButton);
        });
        int leveys = 0;
        int tarve = 0;
        QString teksti;
        testutil::whenModal(QString(), [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            teksti = label->text();
            leveys = label->contentsRect().width();
            tarve =
                label->fontMetrics().horizontalAdvance(QDir::toNativeSeparators(kansio).section(QLatin1Char(' '), -1) +
                                                       QStringLiteral("/Lukujärjestys-AINO.ics"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        toolkit::MessageBoxSeam::allowRealBoxes(1);
        f.sisus().kalenteri().vie();
        QVERIFY(QFile::exists(polku));
        const QStringList rivit = teksti.split(QLatin1Char('\n'));
        QVERIFY2(rivit.contains(QDir::toNativeSeparators(polku)), qPrintable(teksti));
        QVERIFY2(teksti.contains(QStringLiteral("Avaa tämä tiedosto kalenteriohjelmassa")), qPrintable(teksti));
        QVERIFY2(!teksti.contains(QStringLiteral("tapahtuma")), qPrintable(teksti));
        // The longest run of the path without a blank fits the box's text.
        QVERIFY2(leveys >= tarve, qPrintable(QStringLiteral("%1 < %2").arg(leveys).arg(tarve)));
    }
};

QTEST_MAIN(TestArki)
#include "test_arki.moc"
