// SPDX-License-Identifier: GPL-3.0-or-later
// The command toolbar through real clicks on its buttons.
#include "mainwindow.h"
#include "modal.h"
#include "toolkit/help.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/printer.h"
#include "toolkit/toolbar.h"
#include "users/fkayttaja.h"
#include "users/varmuuskopiot.h"

#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QTest>

using testutil::scalar;

// Each slot runs against a main window that init() opens through f and cleanup() closes. A test
// clicks the toolbar, then checks the result both in the grid's model and in the database itself,
// read with scalar() and testutil::rows(). The globals kayttajaId and kanta are read or set
// directly, as the window shares them. Whatever a click will meet, a dialog handler or an answer
// to a question, is set up before the click, because the dialogs are dealt with while the click is
// still running.
class TestCommands : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    void paina(const char* key)
    {
        QTest::mouseClick(f.sisus().Toolbar2()->button(QString::fromLatin1(key)), Qt::LeftButton);
    }
    // The button's state as a number: 1 for the week or background in use, 0 for one that is not.
    int nappi(const char* key) { return f.sisus().Toolbar2()->button(QString::fromLatin1(key))->value(); }

    // Row and column count from zero: row 2 is the lesson tunti=3, column 4 is Maanantai and
    // column 8 Perjantai. The text comes from the grid's model, so a change written straight to
    // the database is looked for only after the week has been loaded again.
    QString solu(int row, int column) { return f.sisus().DBGrid1()->model()->index(row, column).data().toString(); }

private Q_SLOTS:
    void init() { f.open(); }
    // Runs after a failed test too, so it puts back what a test may have left half done.
    void cleanup()
    {
        // The factory in printing() holds references to that test's local variables, so it must
        // not stay set once the test has returned, even if it returned early on a failed check.
        toolkit::setPrinterFactory(nullptr);
        if (toolkit::helpViewer())
            toolkit::helpViewer()->close();
        f.close();
    }

    void weekA()
    {
        // Another program changes the week: "A" loads it again.
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Perjantai='Liikunta' WHERE tunti=3"));
        paina("A");
        QCOMPARE(nappi("A"), 1);
        QCOMPARE(nappi("B"), 0);
        QCOMPARE(solu(2, 8), QStringLiteral("Liikunta"));
        // The source is still week 1 of the same user: the new text came from a reload, not from
        // another query.
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 1));
    }

    void weekBIsMadeOnFirstDisplay()
    {
        // Without this check the 14 rows counted below could have been there before the click.
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE viikko=2")), QStringLiteral("0"));
        paina("B");
        QCOMPARE(nappi("A"), 0);
        QCOMPARE(nappi("B"), 1);
        // One row for each lesson, 1 to 14, made by the click alone.
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE viikko=2")), QStringLiteral("14"));
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 2));
        QCOMPARE(f.sisus().DBGrid1()->model()->rowCount(), 14);
    }

    void weekBForNoUserKeepsTheGrid()
    {
        // An id that no user has. The buttons still change to B, but no week is made for the id
        // and the grid goes on showing the rows it had.
        kayttajaId = 31337;
        // Taken before the click, to compare with afterwards.
        const QString lahde = f.sisus().Data1()->recordSource();
        paina("B");
        QCOMPARE(nappi("A"), 0);
        QCOMPARE(nappi("B"), 1);
        QCOMPARE(f.sisus().Data1()->recordSource(), lahde);
        QCOMPARE(f.sisus().DBGrid1()->model()->rowCount(), 14);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=31337")), QStringLiteral("0"));
    }

    void printing()
    {
        const QString pdf = f.folder->path(QStringLiteral("sivu.pdf"));
        QList<bool> naky;
        // The factory is called in the middle of printing, so what it notes is how the toolbars
        // stand at that moment. The list also counts the calls: one call leaves two values, a
        // second would make four and fail the comparison below.
        toolkit::setPrinterFactory([&] {
            naky << f.sisus().Toolbar1()->isVisible() << f.sisus().Toolbar2()->isVisible();
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            // Output to a PDF file needs no real printer and leaves bytes that the test can read.
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        paina("Tulosta");
        QCOMPARE(naky, (QList<bool>{false, false}));
        QVERIFY(f.sisus().Toolbar1()->isVisible());
        QVERIFY(f.sisus().Toolbar2()->isVisible());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Counts the page objects. The character after "Page" is part of each pattern so that the
        // page tree's "/Type /Pages" is not counted as a page; the sum 1 means that the week fits
        // on a single sheet.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);

        // A printer that cannot start: the toolbars come back all the same.
        toolkit::setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
        // With no printer the program asks a question, which must find its answer waiting when the
        // click brings it up.
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        paina("Tulosta");
        QVERIFY(f.sisus().Toolbar1()->isVisible());
        QVERIFY(f.sisus().Toolbar2()->isVisible());
    }

    void clipboardButtonsActOnTheFocusedEditor()
    {
        // The click only selects the cell, and the typing opens the editor in it. The buttons are
        // then clicked with that editor open, so they must not take the focus from it or close it.
        QTest::mouseClick(f.sisus().DBGrid1()->viewport(), Qt::LeftButton, {}, f.cellCentre(0, 4));
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("Historia"));
        auto* editori = f.sisus().DBGrid1()->findChild<QLineEdit*>();
        QVERIFY(editori && editori->hasFocus());
        editori->selectAll();
        // Emptied first, so that the text found below can only have come from the copy button.
        QApplication::clipboard()->clear();
        paina("Kopioi");
        // Tried again until it holds or the time runs out, as the clipboard need not have the text
        // at once.
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("Historia"));
        QVERIFY(editori->hasFocus());
        paina("Leikkaa");
        QTRY_COMPARE(editori->text(), QString());
        // The cut left the editor empty and "Historia" on the clipboard. Two pastes, each at the
        // cursor, give "HistoriaHistoria"; if a paste replaced the text or moved the cursor to the
        // start of a selection, the result would differ.
        paina("Liita");
        paina("Liita");
        QTRY_COMPARE(editori->text(), QStringLiteral("HistoriaHistoria"));
        // Return ends the editing and stores the cell: grid row 0, column 4 is Maanantai of
        // tunti=1.
        QTest::keyClick(editori, Qt::Key_Return);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE tunti=1")),
                 QStringLiteral("HistoriaHistoria"));
    }

    void help()
    {
        paina("Ohje");
        toolkit::HelpViewer* v = toolkit::helpViewer();
        QVERIFY(v);
        QVERIFY(v->isVisible());
        // The help file is the one in the test's own folder.
        QCOMPARE(v->file(), f.folder->path(QStringLiteral("viikkari.hlp")));
        QVERIFY(v->browser()->toPlainText().contains(QStringLiteral("Sisällys")));
        QVERIFY(v->browser()->refused().isEmpty());
    }

    // A dated backup brought back from the users dialog, and the restore
    // undone with the backup it made, by the key.
    void restoreRoundTrip()
    {
        // A backup of five days ago, with a user of its own and its texts.
        const QString kansio = f.folder->path(QStringLiteral("varmuuskopiot"));
        // SQLite creates the file that VACUUM INTO writes but not its folder, so the folder has to
        // exist first.
        QVERIFY(QDir().mkpath(kansio));
        const QDate mennyt = QDate::currentDate().addDays(-5);
        // The name is made by the program's own function from a chosen time, so the restore dialog
        // lists the file under that date and 12.00.
        const QString vanha = kansio + QLatin1Char('/') + varmuuskopiot::nimi(QDateTime(mennyt, QTime(12, 0)));
        // Copies the whole database as it is now, so the backup has the same tables and the user
        // TESTI. The changes that follow are made in the copy, not in the data in use.
        testutil::sql(f.db(), QStringLiteral("VACUUM INTO '%1'").arg(vanha));
        testutil::sql(vanha, QStringLiteral("UPDATE tunnit SET Maanantai='Silloin' WHERE tunti=1; "
                                            "INSERT INTO käyttäjä(nimi, taustaid) VALUES ('MENNYT', 2)"));
        // Today's data.
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Maanantai='Nyt' WHERE tunti=1"));
        paina("A");
        QCOMPARE(solu(0, 4), QStringLiteral("Nyt"));

        // Chooses the entry that begins so (the names isolated from the
        // text around them are compared without their marks).
        const auto palauta = [&](const QString& alku) {
            // Only arms a handler; it runs when the restore dialog opens later. By then palauta()
            // has returned, so alku is captured by value.
            testutil::whenModal(QStringLiteral("fPalauta"), [=](QWidget* w) {
                auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
                int rivi = -1;
                // Stops at the first entry that fits, which matters when several backups share a
                // date.
                for (int i = 0; i < lista->count() && rivi < 0; ++i)
                    if (lista->itemText(i).remove(QChar(0x2068)).remove(QChar(0x2069)).startsWith(alku))
                        rivi = i;
                // On failure this leaves the handler only, not the whole test.
                QVERIFY2(rivi >= 0, qPrintable(alku));
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->itemRect(rivi).center());
                toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cPalauta")), Qt::LeftButton);
            });
        };
        const QString paiva = QLocale(QLocale::Finnish).toString(mennyt, QStringLiteral("d.M.yyyy"));
        palauta(paiva + QStringLiteral(" klo 12.00: TESTI, MENNYT"));
        // The users dialog opens first, and its restore button opens the dialog whose handler was
        // armed just above, inside this click.
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cPalauta")), Qt::LeftButton);
            // The list holds the restored users now.
            auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
            // TESTI and MENNYT; the data before the restore had one user.
            QCOMPARE(lista->count(), 2);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        paina("Kayttaja");
        QCOMPARE(solu(0, 4), QStringLiteral("Silloin"));
        // The question before it has "Ei" for its default: Enter restores nothing.
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        QVERIFY(toolkit::MessageBoxSeam::shown().first().prompt.startsWith(QStringLiteral("Palautetaanko ")));
        QCOMPARE(toolkit::MessageBoxSeam::shown().first().flags,
                 int(toolkit::mbYesNo + toolkit::mbQuestion + toolkit::mbDefaultButton2));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM käyttäjä")), QStringLiteral("2"));
        // The restored data is in use under the same path as before.
        QCOMPARE(kanta->path(), f.db());
        // The data of before is a backup of its own now.
        const QStringList omat = QDir(kansio).entryList({QStringLiteral("vuoro-*-palautus.bak")}, QDir::Files);
        QCOMPARE(omat.size(), 1);
        // Holds "Nyt", so the backup was taken before the old data was put in place.
        QCOMPARE(scalar(kansio + QLatin1Char('/') + omat.first(),
                        QStringLiteral("SELECT Maanantai FROM tunnit WHERE tunti=1")),
                 QStringLiteral("Nyt"));
        // The names looked for begin with a dot, and such files are listed only with QDir::Hidden.
        // None may be left behind by the restore.
        QVERIFY(
            QDir(f.folder->path()).entryList({QStringLiteral(".*palautus*")}, QDir::Files | QDir::Hidden).isEmpty());

        // Undone by the key: the newest backup first.
        palauta(QLocale(QLocale::Finnish).toString(QDate::currentDate(), QStringLiteral("d.M.yyyy")));
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(solu(0, 4), QStringLiteral("Nyt"));
        // The undo takes back the whole database, so MENNYT is gone as well as the text.
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM käyttäjä")), QStringLiteral("1"));
        // Answering No to the question restores nothing.
        testutil::whenModal(QStringLiteral("fPalauta"), [=](QWidget* w) {
            auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
            lista->setListIndex(1);
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cPalauta")), Qt::LeftButton);
            // After No the dialog stays open for another choice, so the handler has to close it
            // itself.
            QVERIFY(w->isVisible());
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cPeruuta")), Qt::LeftButton);
        });
        f.sisus().palautus().nayta();
        QCOMPARE(solu(0, 4), QStringLiteral("Nyt"));
    }

    // One user brought back from a backup, the deleted one added back and
    // an existing one's weeks replaced after a question that defaults to
    // No, while every other user's later edits stay.
    void oneUserBackFromABackup()
    {
        const int liisa = testutil::addUser(f.db(), QStringLiteral("LIISA"), QStringLiteral("4"));
        const int pekka = testutil::addUser(f.db(), QStringLiteral("PEKKA"), QStringLiteral("2"));
        // Gives one user 28 rows: n counts 1 to 14 and is crossed with weeks 1 and 2. Lesson 1
        // starts at 07:00:00 (6 + 1) and lesson 14 at 20:00:00, and each text names its user, week
        // and lesson. QString would take the %02 of the printf format for a place marker too, but
        // a single arg() fills the lowest one, %1, in all its places; a second arg() would spoil
        // the format.
        const QString viikot =
            QStringLiteral("WITH RECURSIVE n(t) AS (SELECT 1 UNION ALL SELECT t + 1 FROM n WHERE t < 14) "
                           "INSERT INTO tunnit(kid, viikko, tunti, klo, Maanantai) "
                           "SELECT %1, v, t, printf('%02d:00:00', 6 + t), 'silloin ' || %1 || '/' || v || '/' || t "
                           "FROM n, (SELECT 1 AS v UNION SELECT 2)");
        testutil::sql(f.db(), viikot.arg(liisa));
        testutil::sql(f.db(), viikot.arg(pekka));
        const QString kansio = f.folder->path(QStringLiteral("varmuuskopiot"));
        QVERIFY(QDir().mkpath(kansio));
        const QString vanha =
            kansio + QLatin1Char('/') + varmuuskopiot::nimi(QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0)));
        testutil::sql(f.db(), QStringLiteral("VACUUM INTO '%1'").arg(vanha));
        // Leaves out kid, because the user brought back gets a new id and the rows could not
        // otherwise be compared with the old ones. It serves for Pekka as well.
        const QString lauseLiisa = QStringLiteral(
            "SELECT viikko, tunti, klo, Maanantai, Tiistai FROM tunnit WHERE kid=%1 ORDER BY viikko, tunti");
        const auto liisanViikot = testutil::rows(vanha, lauseLiisa.arg(liisa));
        // Since then: Liisa deleted, the others' weeks edited.
        testutil::sql(f.db(),
                      QStringLiteral("DELETE FROM tunnit WHERE kid=%1; DELETE FROM käyttäjä WHERE kid=%1").arg(liisa));
        // An edit newer than the backup. It has to survive Liisa's return, and Pekka's is what his
        // own restore must later take away.
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Tiistai='myöhemmin' WHERE kid<>%1").arg(liisa));
        const QString muut = QStringLiteral("SELECT * FROM tunnit WHERE kid IN (%1, %2) ORDER BY kid, viikko, tunti");
        const auto muidenEnnen = testutil::rows(f.db(), muut.arg(f.firstKid).arg(pekka));
        // Liisa is already missing from this list, which is compared below with the backup that
        // the restore makes.
        const auto kayttajatEnnen = testutil::rows(f.db(), QStringLiteral("SELECT * FROM käyttäjä ORDER BY kid"));

        // Chooses the backup of yesterday, then the user of that name.
        const auto palautaKayttaja = [&](const QString& nimi, int vastaus) {
            testutil::whenModal(QStringLiteral("fPalauta"), [=](QWidget* w) {
                auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
                int rivi = -1;
                // Runs through the whole list, so the last entry with that time is taken.
                for (int i = 0; i < lista->count(); ++i)
                    if (lista->itemText(i).contains(QStringLiteral(" klo 8.00")))
                        rivi = i;
                QVERIFY(rivi >= 0);
                lista->setListIndex(rivi);
                // Armed before the click on cKayttaja below, since this second dialog opens during
                // that click.
                testutil::whenModal(QStringLiteral("fPalautaKayttaja"), [=](QWidget* k) {
                    auto* nimet = k->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
                    int n = -1;
                    for (int i = 0; i < nimet->count(); ++i)
                        if (nimet->itemText(i).contains(nimi))
                            n = i;
                    QVERIFY(n >= 0);
                    QTest::mouseClick(nimet->viewport(), Qt::LeftButton, {}, nimet->itemRect(n).center());
                    if (vastaus)
                        toolkit::MessageBoxSeam::queueAnswer(vastaus);
                    QTest::mouseClick(k->findChild<QPushButton*>(QStringLiteral("cPalauta")), Qt::LeftButton);
                    // After a restore the dialog has closed by itself; after No it is still open
                    // and is cancelled here, and then the outer one in the same way.
                    if (k->isVisible())
                        QTest::mouseClick(k->findChild<QPushButton*>(QStringLiteral("cPeruuta")), Qt::LeftButton);
                });
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cKayttaja")), Qt::LeftButton);
                if (w->isVisible())
                    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cPeruuta")), Qt::LeftButton);
            });
            f.sisus().palautus().nayta();
        };

        palautaKayttaja(QStringLiteral("LIISA"), 0);
        // Looked up by name, as the id is a new one.
        const int uusi = scalar(f.db(), QStringLiteral("SELECT kid FROM käyttäjä WHERE nimi='LIISA'")).toInt();
        QVERIFY(uusi > pekka); // a user id is never handed out twice
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT taustaid FROM käyttäjä WHERE kid=%1").arg(uusi)),
                 QStringLiteral("4"));
        // The lesson texts still name the old id, since they are copied as they were.
        QCOMPARE(testutil::rows(f.db(), lauseLiisa.arg(uusi)), liisanViikot);
        QCOMPARE(testutil::rows(f.db(), muut.arg(f.firstKid).arg(pekka)), muidenEnnen);
        // The user brought back becomes the one shown.
        QCOMPARE(f.w->caption(), QStringLiteral("Lukujärjestys: LIISA"));
        QCOMPARE(kayttajaId, uusi);
        // The data as it was before is a backup of its own.
        const QStringList omat = QDir(kansio).entryList({QStringLiteral("vuoro-*-palautus.bak")}, QDir::Files);
        QCOMPARE(omat.size(), 1);
        QCOMPARE(testutil::rows(kansio + QLatin1Char('/') + omat.first(),
                                QStringLiteral("SELECT * FROM käyttäjä ORDER BY kid")),
                 kayttajatEnnen);

        // Pekka is there: No (the default) changes nothing, Yes replaces his
        // weeks alone.
        const auto pekanViikot = testutil::rows(f.db(), lauseLiisa.arg(pekka));
        const auto kaikki = testutil::rows(f.db(), QStringLiteral("SELECT * FROM tunnit ORDER BY kid, viikko, tunti"));
        palautaKayttaja(QStringLiteral("PEKKA"), toolkit::answerNo);
        // The mask picks out the bit that makes the second button, No, the default.
        QCOMPARE(toolkit::MessageBoxSeam::shown().last().flags & toolkit::mbDefaultButton2,
                 int(toolkit::mbDefaultButton2));
        QCOMPARE(testutil::rows(f.db(), QStringLiteral("SELECT * FROM tunnit ORDER BY kid, viikko, tunti")), kaikki);
        const QString muidenLause = QStringLiteral("SELECT * FROM tunnit WHERE kid<>%1 ORDER BY kid, viikko, tunti");
        // Taken after Liisa's return, so her restored weeks are among those that must stay.
        const auto muidenKuin = testutil::rows(f.db(), muidenLause.arg(pekka));
        palautaKayttaja(QStringLiteral("PEKKA"), toolkit::answerYes);
        QCOMPARE(testutil::rows(f.db(), lauseLiisa.arg(pekka)), testutil::rows(vanha, lauseLiisa.arg(pekka)));
        QVERIFY(testutil::rows(f.db(), lauseLiisa.arg(pekka)) != pekanViikot);
        QCOMPARE(testutil::rows(f.db(), muidenLause.arg(pekka)), muidenKuin);
        // His weeks were replaced under the user he already was; no second PEKKA was added.
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM käyttäjä WHERE nimi='PEKKA'")),
                 QStringLiteral("1"));
    }

    void usersButtonChoosesAUser()
    {
        const int toinen = testutil::addUser(f.db(), QStringLiteral("TOINEN"), QStringLiteral("3"));
        // Starts from week B, so that the checks below show the choice of a user going back to
        // week A.
        paina("B");
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget* w) {
            auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->itemRect(1).center());
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        paina("Kayttaja");
        QCOMPARE(kayttajaId, toinen);
        QCOMPARE(f.w->caption(), QStringLiteral("Lukujärjestys: TOINEN"));
        QCOMPARE(nappi("A"), 1);
        QCOMPARE(nappi("B"), 0);
        // addUser() makes no lessons, so these 14 rows come from choosing the user.
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1 AND viikko=1").arg(toinen)),
                 QStringLiteral("14"));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT viimkäyttäjä FROM Asetus")), QString::number(toinen));
        // The background button follows the 3 given to addUser() above.
        QCOMPARE(f.sisus().Toolbar1()->button(3)->value(), 1);
    }

    void aNewUserGetsAFreshWeek()
    {
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget* w) {
            // Nested, because the name dialog opens during the click on cUusi further down.
            testutil::whenModal(QStringLiteral("f1Kayttaja"), [](QWidget* nimi) {
                auto* text = nimi->findChild<QLineEdit*>(QStringLiteral("Text1"));
                QTest::keyClicks(text, QStringLiteral("uusi oppilas"));
                QTest::keyClick(text, Qt::Key_Return);
            });
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cUusi")), Qt::LeftButton);
            auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
            // The new user is already selected, so Return in the list chooses it without a click.
            // The name typed in small letters is in capitals in the caption afterwards.
            QCOMPARE(lista->listIndex(), 1);
            QTest::keyClick(lista, Qt::Key_Return);
        });
        paina("Kayttaja");
        QVERIFY(kayttajaId != f.firstKid);
        QCOMPARE(f.w->caption(), QStringLiteral("Lukujärjestys: UUSI OPPILAS"));
        QCOMPARE(
            scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1 AND viikko=1").arg(kayttajaId)),
            QStringLiteral("14"));
        // Week B is not made with the user; it waits until it is first shown.
        QCOMPARE(
            scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1 AND viikko=2").arg(kayttajaId)),
            QStringLiteral("0"));
        QCOMPARE(f.sisus().DBGrid1()->model()->rowCount(), 14);
        QCOMPARE(f.sisus().Toolbar1()->button(1)->value(), 1);
        // The next start opens with the user chosen last.
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT viimkäyttäjä FROM Asetus")), QString::number(kayttajaId));
    }

    void closing()
    {
        paina("Sulje");
        QVERIFY(!f.w->isVisible());
        QVERIFY(!kanta->isOpen());
        // Counts the closings of the database: one click closes it once, not again for each step
        // of shutting the window.
        QCOMPARE(f.sisus().kannanSulkemiset(), 1);
    }
};

// Supplies main() with a QApplication and runs the private slots, with init() and cleanup() around
// each test. The moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestCommands)
#include "test_commands.moc"
