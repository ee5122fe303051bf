// SPDX-License-Identifier: GPL-3.0-or-later
// The users' dialogs and list helpers with real dialogs and a real database.
#include "accessevents.h"
#include "modal.h"
#include "programfolder.h"
#include "store/viikko.h"
#include "toolkit/guard.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/textbox.h"
#include "toolkit/twips.h"
#include "users/f1kayttaja.h"
#include "users/fkayttaja.h"
#include "users/fpalauta.h"
#include "users/ftervetuloa.h"
#include "users/shared.h"
#include "users/varmuuskopiot.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

using testutil::addUser;
using testutil::rows;
using testutil::scalar;

namespace
{

// Stands in for the main window: remembers which weeks it was asked for.
class Paaikkunana : public Paaikkuna
{
public:
    // Pairs of user id and week in call order. Tests compare the whole vector, so a surplus load
    // fails them just as a missing one does; a step that should be judged alone is preceded by a
    // clear().
    std::vector<std::pair<int, int>> haut;
    // The narrower integers widen to int here, so expected values can be written as plain literals
    // such as {a, 1}.
    void haeLukkari(std::int32_t kid, std::int16_t vko) override { haut.emplace_back(kid, vko); }
};

} // namespace

// Runs the user dialogs against a database of its own for each test. The tests write and read that
// database through its path with plain SQL, while the dialogs work through the globals kanta and
// kayttajaId, so a result is checked by another route than the one that produced it. A dialog is
// either driven from inside showModal() by a handler armed beforehand, or filled with load() and
// operated by calling its click methods directly.
class TestUsers : public QObject
{
    Q_OBJECT

    std::unique_ptr<testutil::ProgramFolder> m_folder;
    // One object serves the whole run, because Qt Test creates the test class once. Its record
    // would carry over from test to test if init() did not empty it.
    Paaikkunana m_paa;

    // Valid only between init() and cleanup(), as m_folder is null outside them. The path is asked
    // for afresh on each use because the folder is a new one in each test.
    QString db() const { return m_folder->mdb(); }

    void avaa()
    {
        // The argument of emplace() is evaluated before the old value is destroyed. Without this
        // reset the old connection would still be open while the new one is being made.
        kanta.reset();
        kanta.emplace(store::defaultWorkspace().openDatabase(db()));
    }

    // Puts in the single settings row, whose one value the tests read back as viimkäyttäjä. The
    // tests that work with a filled fKayttaja call this first; the welcome tests leave the table
    // empty, since that dialog has to create the row itself.
    void asetus(int kid) { testutil::sql(db(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(kid)); }

    // Counts the stored hours of one user by plain SQL. One call of viikko() accounts for 14 rows,
    // so two weeks give 28 and a completed deletion gives 0.
    int tunteja(int kid)
    {
        return scalar(db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(kid)).toInt();
    }

    // Creates a week of hours with the store's own luoTunnit, through the open kanta. Needs init()
    // to have opened the database.
    void viikko(int kid, int vko)
    {
        store::Recordset rs = kanta->openRecordset(QStringLiteral("tunnit"));
        // The index is chosen before the recordset is handed to luoTunnit; keep that order.
        rs.setIndex(QStringLiteral("kidviikko"));
        store::luoTunnit(rs, kid, static_cast<std::int16_t>(vko));
    }

    // Gives the entry texts in list order, so that one comparison covers the count, the order and
    // the wording.
    static QStringList tekstit(toolkit::ListBox& l)
    {
        QStringList t;
        for (int i = 0; i < l.listCount(); ++i)
            t << l.itemText(i);
        return t;
    }

    // Types the name into the name dialog when it opens and presses the key.
    void vastaaNimi(const QString& teksti, Qt::Key nappi = Qt::Key_Return, bool tyhjenna = true)
    {
        // The handler is armed before the click that opens the dialog, because that click does not
        // return until the dialog has closed. It captures by copy: it runs after vastaaNimi() has
        // returned, when references to the parameters would dangle.
        testutil::whenModal(QStringLiteral("f1Kayttaja"), [=](QWidget* w) {
            auto* text = w->findChild<toolkit::TextBox*>(QStringLiteral("Text1"));
            // When renaming, the box opens with the old name in it; without clearing, the typed
            // text could mix with that name.
            if (tyhjenna)
                text->clear();
            testutil::typeText(text, teksti);
            QTest::keyClick(text, nappi);
        });
    }

private Q_SLOTS:
    // Runs once, before the first test creates a widget. dialogTextsShowWhole() measures texts, so
    // its outcome depends on the font set here.
    void initTestCase() { toolkit::useDesktopFont(); }

    // Qt Test calls this before each test and before each row of a data-driven one, so rows cannot
    // see one another's users.
    void init()
    {
        m_folder = std::make_unique<testutil::ProgramFolder>();
        m_paa.haut.clear();
        // The dialogs write this global. Zero stands for no user, which the cancelled welcome
        // tests rely on when they expect it unchanged.
        kayttajaId = 0;
        // Comes after the folder is made, as db() takes its path from there.
        avaa();
    }

    void cleanup()
    {
        // The reverse of init(): the connection is closed before the folder holding its file is
        // let go.
        kanta.reset();
        m_folder.reset();
    }

    void fillingAList()
    {
        toolkit::ListBox lista;
        // The arguments are the list, the table, the first text field, the second text field and
        // the data field. An empty table is a normal case: no entries and no beep.
        taytaLista(lista, QStringLiteral("käyttäjä"), QStringLiteral("nimi"), QString(), QStringLiteral("kid"));
        QCOMPARE(lista.listCount(), 0);
        QCOMPARE(toolkit::beepCount(), 0);
        // A value that is not in the list gives -1, the same as a list's index for no entry.
        QCOMPARE(etsiRivi(lista, 1), -1);

        const int anna = addUser(db(), QStringLiteral("ANNA"), QStringLiteral("7"));
        // Same name, but no taustaid. A null in the second text field does not stop the filling:
        // the entry becomes "ANNA " with the separating space left at its end. A null in the first
        // field or the data field does stop it, as the next test shows.
        const int toinen = addUser(db(), QStringLiteral("ANNA"), QStringLiteral("NULL"));
        taytaLista(lista, QStringLiteral("käyttäjä"), QStringLiteral("nimi"), QStringLiteral("taustaid"),
                   QStringLiteral("kid"));
        QCOMPARE(tekstit(lista), QStringList({"ANNA 7", "ANNA "}));
        QCOMPARE(lista.itemData(0), anna);
        // The search goes by the data value, so the second ANNA is found at index 1 although the
        // names are equal.
        QCOMPARE(etsiRivi(lista, toinen), 1);

        // Without a data field the entries keep the list's default.
        lista.clear();
        taytaLista(lista, QStringLiteral("käyttäjä"), QStringLiteral("nimi"), QString(), QString());
        QCOMPARE(lista.listCount(), 2);
        QCOMPARE(lista.itemData(1), 0);
        QCOMPARE(toolkit::beepCount(), 0);

        // Equal data values: the lower index wins.
        lista.setItemData(0, 5);
        lista.setItemData(1, 5);
        QCOMPARE(etsiRivi(lista, 5), 0);
    }

    // The column jaa is the number of entries left in the list after the failure. Both null rows
    // stop at the second of three users, which leaves 1; a missing field or table fails before the
    // first entry, which leaves 0.
    void fillingStopsWithOneBeep_data()
    {
        QTest::addColumn<QString>("lahde");
        QTest::addColumn<QString>("kentta1");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("jaa");
        QTest::newRow("null first field") << "käyttäjä"
                                          << "nimi"
                                          << "kid" << 1;
        QTest::newRow("null data value") << "käyttäjä"
                                         << "nimi"
                                         << "taustaid" << 1;
        QTest::newRow("missing field") << "käyttäjä"
                                       << "eiole"
                                       << "kid" << 0;
        QTest::newRow("missing table") << "eiole"
                                       << "nimi"
                                       << "kid" << 0;
    }

    void fillingStopsWithOneBeep()
    {
        QFETCH(QString, lahde);
        QFETCH(QString, kentta1);
        QFETCH(QString, data);
        QFETCH(int, jaa);
        addUser(db(), QStringLiteral("EKA"));
        // This user lacks both the name and the taustaid, so the one record serves both null
        // cases.
        addUser(db(), QString(), QStringLiteral("NULL"));
        // A sound record after the bad one. It shows that filling stops there: if the bad record
        // were merely skipped, the list would hold 2 entries instead of 1.
        addUser(db(), QStringLiteral("KOLMAS"));
        toolkit::ListBox lista;
        taytaLista(lista, lahde, kentta1, QString(), data);
        // The count is exact, so a beep for each failing record or field would be caught too.
        QCOMPARE(toolkit::beepCount(), 1);
        QCOMPARE(lista.listCount(), jaa);
    }

    // Past 32,767 users the list still finds and opens on the current one.
    void aLongListOpensOnTheCurrentUser()
    {
        // The recursion starts at 1 and adds one while i is below 40000, so it yields 1 to 40000.
        // The last name, NIMI 40000, sits at index 39999, which a signed 16-bit index could not
        // hold.
        testutil::sql(db(),
                      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                                     "INSERT INTO käyttäjä(nimi, taustaid) SELECT 'NIMI ' || i, 1 FROM n"));
        // The table was empty and the rows went in in ascending order, so the highest kid belongs
        // to the last entry.
        const int viimeinen = scalar(db(), QStringLiteral("SELECT max(kid) FROM käyttäjä")).toInt();
        asetus(viimeinen);
        kayttajaId = viimeinen;
        fKayttaja d(m_paa);
        // Capturing by reference works here because showModal() below does not return before the
        // dialog closes, so d outlives the handler's run.
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget*) {
            QCOMPARE(d.List1->listCount(), 40000);
            QCOMPARE(d.List1->listIndex(), 39999);
            QCOMPARE(d.List1->itemText(39999), QStringLiteral("NIMI 40000"));
            // Being selected is not enough: the entry's rectangle must also meet the visible area,
            // which proves that the list scrolled to it.
            QVERIFY(d.List1->viewport()->rect().intersects(d.List1->itemRect(39999)));
            // The handler has to close the dialog itself; otherwise showModal() would not return
            // and the test would hang.
            QTest::keyClick(d.List1, Qt::Key_Escape);
        });
        d.showModal();
        // Neither opening the dialog nor leaving it with Esc loads a week.
        QVERIFY(m_paa.haut.empty());
    }

    void choosingAUserShowsAndRemembersIt()
    {
        const int a = addUser(db(), QStringLiteral("AAPO"));
        const int b = addUser(db(), QStringLiteral("BEA"));
        // A second BEA on purpose. With two equal names the right user can be told only by the kid
        // carried in the list, so choosing by name would return b where c is expected.
        const int c = addUser(db(), QStringLiteral("BEA"));
        asetus(a);
        kayttajaId = a;
        fKayttaja d(m_paa);
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget*) {
            // Opening marks the user now shown, without choosing anew:
            // nothing is loaded or stored until the user chooses.
            QCOMPARE(d.List1->listIndex(), 0);
            // listIndex() is the chosen user and currentRow() the place of the keyboard. They
            // agree on opening and part below, when the arrow keys move to row 1 while the choice
            // stays at 0.
            QCOMPARE(d.List1->currentRow(), 0);
            QVERIFY(d.cMuuta->isEnabled());
            QVERIFY(d.cPoista->isEnabled());
            QVERIFY(m_paa.haut.empty());
            QCOMPARE(tekstit(*d.List1), QStringList({"AAPO", "BEA", "BEA"}));
            QCOMPARE(d.focusWidget(), d.List1);
            // The keyboard goes from there. Going through the names chooses
            // none of them; Space chooses the one the keyboard is on.
            QTest::keyClick(d.List1, Qt::Key_End);
            // End goes to row 2 and Up back to row 1, the first BEA.
            QTest::keyClick(d.List1, Qt::Key_Up);
            QCOMPARE(d.List1->currentRow(), 1);
            QCOMPARE(d.List1->listIndex(), 0);
            QVERIFY(m_paa.haut.empty());
            QTest::keyClick(d.List1, Qt::Key_Space);
            // Choosing a user loads week 1. Comparing the whole record also shows that Space
            // loaded it once.
            QCOMPARE(m_paa.haut, (std::vector<std::pair<int, int>>{{b, 1}}));
            QCOMPARE(kayttajaId, b);
            m_paa.haut.clear();
            // A click chooses at once.
            QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, {}, d.List1->itemRect(0).center());
            QCOMPARE(m_paa.haut, (std::vector<std::pair<int, int>>{{a, 1}}));
            m_paa.haut.clear();
            // Enter chooses the name the keyboard is on and closes the dialog.
            QTest::keyClick(d.List1, Qt::Key_End);
            QVERIFY(m_paa.haut.empty());
            QTest::keyClick(d.List1, Qt::Key_Return);
        });
        d.showModal();
        QCOMPARE(kayttajaId, c);
        // The record was cleared before End and Return, so exactly one load is left: Enter does
        // not load once for choosing and again for closing.
        QCOMPARE(m_paa.haut, (std::vector<std::pair<int, int>>{{c, 1}}));
        QCOMPARE(scalar(db(), QStringLiteral("SELECT viimkäyttäjä FROM Asetus")), QString::number(c));
        QVERIFY(d.cMuuta->isEnabled());
        QVERIFY(d.cPoista->isEnabled());
    }

    void theDialogSaysTheChosenNameWhenItOpens()
    {
        addUser(db(), QStringLiteral("AAPO"));
        const int b = addUser(db(), QStringLiteral("BEA"));
        asetus(b);
        kayttajaId = b;
        // Created before the dialog, so that it is already listening when the dialog takes the
        // focus.
        testutil::AccessEvents events;
        fKayttaja d(m_paa);
        QStringList focused;
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget*) {
            // The focus events may arrive only after the event loop has turned, so the check is
            // repeated until one is there or the time runs out.
            QTRY_VERIFY(!events.focused().isEmpty());
            // Copied before Esc, so that nothing from the closing of the dialog gets into the
            // comparison.
            focused = events.focused();
            QTest::keyClick(d.List1, Qt::Key_Escape);
        });
        d.showModal();
        // The list's entry takes the focus as the list does (each time the
        // dialog is activated): the name is said, not only that there is a
        // list.
        QVERIFY(!focused.isEmpty());
        // The filter keeps the entries that contain BEA. It equals the full list only if no focus
        // event lacked the name.
        QCOMPARE(focused.filter(QStringLiteral("BEA")), focused);
    }

    void theLastUserCannotBeDeleted()
    {
        const int a = addUser(db(), QStringLiteral("AINOA"));
        asetus(a);
        viikko(a, 1);
        fKayttaja d(m_paa);
        // Fills the list without showing the dialog, so the click methods can be called straight
        // from the test with no modal loop running.
        d.load();
        d.List1->setListIndex(0);
        d.cPoista_Click();
        // The refusal comes before the question: one beep, no box shown, and the 14 hours and the
        // user still in place.
        QCOMPARE(toolkit::beepCount(), 1);
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        QCOMPARE(tunteja(a), 14);
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM käyttäjä")), QStringLiteral("1"));
    }

    void deletingAUser()
    {
        const int a = addUser(db(), QStringLiteral("ANNA"));
        // The apostrophe would end a text literal if the name were pasted into SQL. It must also
        // appear unchanged in the question.
        const int b = addUser(db(), QStringLiteral("O'BRIEN"));
        const int c = addUser(db(), QStringLiteral("CECILIA"));
        asetus(a);
        // Two weeks of 14 rows for each user make 28. The neighbours a and c have hours too, so a
        // deletion that reaches too far shows up.
        for (int kid : {a, b, c}) {
            viikko(kid, 1);
            viikko(kid, 2);
        }
        fKayttaja d(m_paa);
        d.load();
        // Setting the index counts as choosing: the next line finds kayttajaId already changed to
        // b.
        d.List1->setListIndex(1);
        QCOMPARE(kayttajaId, b);

        // No deletes nothing.
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        d.cPoista_Click();
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        const toolkit::ShownBox kysymys = toolkit::MessageBoxSeam::shown().first();
        QCOMPARE(kysymys.prompt,
                 QStringLiteral("Haluatko varmasti poistaa käyttäjän O'BRIEN ja hänen lukujärjestyksensä?"));
        QCOMPARE(kysymys.flags, 36 + 256); // "Ei" is the default button
        QCOMPARE(kysymys.title, QStringLiteral("Viikkari"));
        // After No the hours, the entries and the chosen row are all as they were.
        QCOMPARE(tunteja(b), 28);
        QCOMPARE(d.List1->listCount(), 3);
        QCOMPARE(d.List1->listIndex(), 1);

        // One Enter on the real question deletes nothing either.
        toolkit::MessageBoxSeam::allowRealBoxes(1);
        // Set inside the handler and checked after the click. A handler that did not run, or left
        // early at its QVERIFY, leaves it false and fails the test.
        bool oletusEi = false;
        testutil::whenModal(QString(), [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            // The first half guards against two nulls: with no default button and no No button,
            // the comparison alone would be true.
            oletusEi = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        });
        d.cPoista_Click();
        QVERIFY(oletusEi);
        QCOMPARE(tunteja(b), 28);
        QCOMPARE(d.List1->listCount(), 3);

        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        d.cPoista_Click();
        // Only the hours of b are gone; the 28 rows of each neighbour remain.
        QCOMPARE(tunteja(b), 0);
        QCOMPARE(tunteja(a), 28);
        QCOMPARE(tunteja(c), 28);
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM käyttäjä WHERE kid=%1").arg(b)),
                 QStringLiteral("0"));
        // The deletion leaves its SQL behind in the stored query qTmp, with the user's kid written
        // into the text.
        QCOMPARE(kanta->queryDefSql(QStringLiteral("qTmp")),
                 QStringLiteral("DELETE kId FROM Tunnit WHERE kId=%1;").arg(b));
        // The first entry of the refilled list is the current user now.
        QCOMPARE(tekstit(*d.List1), QStringList({"ANNA", "CECILIA"}));
        QCOMPARE(d.List1->listIndex(), 0);
        QCOMPARE(kayttajaId, a);
        QCOMPARE(scalar(db(), QStringLiteral("SELECT viimkäyttäjä FROM Asetus")), QString::number(a));
        // Only the last load is compared, as setListIndex(1) above has already put a load of b
        // into the record.
        QCOMPARE(m_paa.haut.back(), std::make_pair(a, 1));

        // The next deletion replaces the stored query.
        d.List1->setListIndex(1);
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        d.cPoista_Click();
        QCOMPARE(kanta->queryDefSql(QStringLiteral("qTmp")),
                 QStringLiteral("DELETE kId FROM Tunnit WHERE kId=%1;").arg(c));
        QCOMPARE(tunteja(c), 0);
        QCOMPARE(tunteja(a), 28);
    }

    void addingAUser()
    {
        const int a = addUser(db(), QStringLiteral("ANNA"));
        asetus(a);
        fKayttaja d(m_paa);
        d.load();
        // Small letters and blanks at both ends: the stored name below must come out trimmed and
        // in upper case.
        vastaaNimi(QStringLiteral("  pekka  "));
        d.cUusi_Click();
        const int uusi = scalar(db(), QStringLiteral("SELECT max(kid) FROM käyttäjä")).toInt();
        QVERIFY(uusi > a);
        // A user added from this dialog gets taustaid 1, whereas the welcome dialog stores 0.
        QCOMPARE(rows(db(), QStringLiteral("SELECT nimi, taustaid FROM käyttäjä WHERE kid=%1").arg(uusi)),
                 (std::vector<QStringList>{{"PEKKA", "1"}}));
        QVERIFY(d.muutettu);
        // Adding also chooses the new user: the global, the list's index, the loaded week and the
        // stored setting all point to the new kid.
        QCOMPARE(kayttajaId, uusi);
        QCOMPARE(d.List1->listIndex(), 1);
        QCOMPARE(d.List1->itemText(1), QStringLiteral("PEKKA"));
        QCOMPARE(m_paa.haut.back(), std::make_pair(uusi, 1));
        QCOMPARE(scalar(db(), QStringLiteral("SELECT viimkäyttäjä FROM Asetus")), QString::number(uusi));
    }

    // Pairs of what is typed and what must be stored. Inner blanks and special characters survive;
    // only the ends are trimmed and the letters raised, umlauts included.
    void namesAreStoredExactly_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tallennettu");
        QTest::newRow("quote") << "O'Brien"
                               << "O'BRIEN";
        QTest::newRow("sql") << "'; DROP TABLE tunnit; --"
                             << "'; DROP TABLE TUNNIT; --";
        QTest::newRow("percent") << "100% \"Pate\""
                                 << "100% \"PATE\"";
        QTest::newRow("umlauts") << " äiti öljy "
                                 << "ÄITI ÖLJY";
        QTest::newRow("inner space") << "anna maria"
                                     << "ANNA MARIA";
        // Upper case makes it longer than the store holds: cut, not refused.
        QTest::newRow("30 x sharp s grows to 60") << QString(30, QChar(0xDF)) << QString(50, QLatin1Char('S'));
    }

    void namesAreStoredExactly()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tallennettu);
        const int a = addUser(db(), QStringLiteral("ANNA"));
        asetus(a);
        fKayttaja d(m_paa);
        d.load();
        vastaaNimi(kirjoitettu);
        d.cUusi_Click();
        // Adding a user makes it the current one, so kayttajaId identifies the row just written.
        QCOMPARE(scalar(db(), QStringLiteral("SELECT nimi FROM käyttäjä WHERE kid=%1").arg(kayttajaId)), tallennettu);
        QCOMPARE(d.List1->itemText(d.List1->listIndex()), tallennettu);
        // For the row whose name contains a DROP statement: the table must still exist, which
        // shows that the name went in as text.
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name='tunnit'")),
                 QStringLiteral("1"));
    }

    void renamingKeepsEverythingElse()
    {
        // A taustaid other than the 1 given to added users, so a rename that wrote the row anew
        // with that value would be noticed.
        const int a = addUser(db(), QStringLiteral("ANNA"), QStringLiteral("4"));
        const int b = addUser(db(), QStringLiteral("BEA"));
        asetus(a);
        viikko(a, 1);
        // A full copy of the hours in rowid order, compared after the rename, so a changed, lost
        // or rewritten row is caught.
        const auto tunnit = rows(db(), QStringLiteral("SELECT * FROM tunnit ORDER BY rowid"));
        fKayttaja d(m_paa);
        d.load();
        d.List1->setListIndex(0);
        // Choosing the row has already loaded a week. The record is emptied so that only the load
        // caused by the rename is counted.
        m_paa.haut.clear();
        testutil::whenModal(QStringLiteral("f1Kayttaja"), [](QWidget* w) {
            auto* text = w->findChild<toolkit::TextBox*>(QStringLiteral("Text1"));
            QCOMPARE(text->text(), QStringLiteral("ANNA"));
            QCOMPARE(text->maxLength(), 50);
            // Puts the cursor after the old name, so the typing is added to it: "ANNA" and " liisa
            // " give "ANNA LIISA" once trimmed.
            QTest::keyClick(text, Qt::Key_End);
            QTest::keyClicks(text, QStringLiteral(" liisa "));
            QTest::keyClick(text, Qt::Key_Return);
        });
        d.cMuuta_Click();
        // Both rows are read: the renamed user keeps its kid and taustaid 4, and BEA is untouched.
        QCOMPARE(rows(db(), QStringLiteral("SELECT kid, nimi, taustaid FROM käyttäjä ORDER BY kid")),
                 (std::vector<QStringList>{{QString::number(a), "ANNA LIISA", "4"}, {QString::number(b), "BEA", "1"}}));
        QCOMPARE(rows(db(), QStringLiteral("SELECT * FROM tunnit ORDER BY rowid")), tunnit);
        QCOMPARE(d.List1->itemText(0), QStringLiteral("ANNA LIISA"));
        QCOMPARE(d.List1->listIndex(), 0);
        QCOMPARE(m_paa.haut, (std::vector<std::pair<int, int>>{{a, 1}}));

        // OK without a change still stores, refills and reloads the A week.
        m_paa.haut.clear();
        testutil::whenModal(QStringLiteral("f1Kayttaja"), [](QWidget* w) {
            QTest::keyClick(w->findChild<toolkit::TextBox*>(QStringLiteral("Text1")), Qt::Key_Return);
        });
        d.cMuuta_Click();
        QVERIFY(d.muutettu);
        QCOMPARE(m_paa.haut, (std::vector<std::pair<int, int>>{{a, 1}}));
    }

    void cancellingTheNameDialogWritesNothing_data()
    {
        // The number selects the way of leaving in the test's handler: 0 the button, 1 the Esc
        // key, 2 closing the window, 3 a refused empty name followed by Esc.
        QTest::addColumn<int>("tapa");
        QTest::newRow("Peruuta") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("empty OK then Esc") << 3;
    }

    void cancellingTheNameDialogWritesNothing()
    {
        QFETCH(int, tapa);
        const int a = addUser(db(), QStringLiteral("ANNA"));
        asetus(a);
        // The whole table as it was, to be compared after the dialog has closed.
        const auto ennen = rows(db(), QStringLiteral("SELECT * FROM käyttäjä"));
        fKayttaja d(m_paa);
        d.load();
        d.List1->setListIndex(0);
        m_paa.haut.clear();
        testutil::whenModal(QStringLiteral("f1Kayttaja"), [=](QWidget* w) {
            auto* text = w->findChild<toolkit::TextBox*>(QStringLiteral("Text1"));
            // Something is typed first, so that there is a change which a faulty cancel could
            // store.
            QTest::keyClicks(text, QStringLiteral("uusi nimi"));
            if (tapa == 0) {
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
            } else if (tapa == 1) {
                QTest::keyClick(text, Qt::Key_Escape);
            } else if (tapa == 2) {
                w->close();
            } else {
                // An empty name is refused with a beep and the dialog stays open, so this branch
                // needs Esc as well to get out.
                text->clear();
                QTest::keyClick(text, Qt::Key_Return);
                QCOMPARE(toolkit::beepCount(), 1);
                QVERIFY(w->isVisible());
                QTest::keyClick(text, Qt::Key_Escape);
            }
        });
        d.cMuuta_Click();
        QVERIFY(!d.muutettu);
        QCOMPARE(rows(db(), QStringLiteral("SELECT * FROM käyttäjä")), ennen);
        // Emptied after the row was chosen, so an empty record means that cancelling caused no
        // reload.
        QVERIFY(m_paa.haut.empty());
        QCOMPARE(d.List1->listIndex(), 0);
    }

    // A name of blanks alone is no name, in the welcome and in the name
    // dialog alike: a beep, the dialog stays, nothing is written.
    void blankNameIsRefused_data()
    {
        // For the first rows this is the object name of the dialog to wait for. "muuta" is not
        // one: it selects the rename path, which opens f1Kayttaja just as adding does.
        QTest::addColumn<QString>("dialogi");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::newRow("welcome, spaces") << "fTervetuloa"
                                         << "   ";
        QTest::newRow("welcome, one space") << "fTervetuloa"
                                            << " ";
        QTest::newRow("new user, spaces") << "f1Kayttaja"
                                          << "    ";
        QTest::newRow("rename, spaces") << "muuta"
                                        << "  ";
    }
    void blankNameIsRefused()
    {
        QFETCH(QString, dialogi);
        QFETCH(QString, kirjoitettu);
        bool jai = false;
        // One handler serves all three paths. It captures by reference, and the locals outlive it
        // because the dialogs are closed before the test function goes on.
        auto vastaa = [&](QWidget* w) {
            auto* text = w->findChild<toolkit::TextBox*>(QStringLiteral("Text1"));
            text->clear();
            testutil::typeText(text, kirjoitettu);
            QTest::keyClick(text, Qt::Key_Return);
            // Taken between Enter and Esc, as afterwards the dialog is closed on either outcome.
            // It is checked at the end, where a handler that did not run also fails.
            jai = w->isVisible() && toolkit::beepCount() == 1;
            QTest::keyClick(text, Qt::Key_Escape);
        };
        if (dialogi == QLatin1String("fTervetuloa")) {
            fTervetuloa t;
            testutil::whenModal(dialogi, vastaa);
            t.showModal();
            // Still the zero from init(): no user was created or made current.
            QCOMPARE(kayttajaId, 0);
        } else {
            const int a = addUser(db(), QStringLiteral("ANNA"));
            asetus(a);
            fKayttaja d(m_paa);
            d.load();
            d.List1->setListIndex(0);
            testutil::whenModal(QStringLiteral("f1Kayttaja"), vastaa);
            if (dialogi == QLatin1String("muuta"))
                d.cMuuta_Click();
            else
                d.cUusi_Click();
            QVERIFY(!d.muutettu);
        }
        QVERIFY(jai);
        // Looks for a stored blank name; the count after it catches an extra user of any name.
        // Expected are 0 users after the welcome and 1, ANNA, after the others.
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM käyttäjä WHERE trim(nimi)=''")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM käyttäjä")),
                 dialogi == QLatin1String("fTervetuloa") ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // A second user of a name already in the list is asked about, with No
    // as the default: No leaves the dialog open with nothing written, Yes
    // adds the second one.
    void duplicateNameAsksFirst()
    {
        const int a = addUser(db(), QStringLiteral("AINO"));
        asetus(a);
        fKayttaja d(m_paa);
        d.load();
        bool jaiAuki = false;
        testutil::whenModal(QStringLiteral("f1Kayttaja"), [&](QWidget* w) {
            auto* text = w->findChild<toolkit::TextBox*>(QStringLiteral("Text1"));
            // Differs from the stored AINO in case and blanks, so the question appears only if the
            // name is trimmed and raised before it is compared.
            testutil::typeText(text, QStringLiteral(" aino "));
            // Each answer is queued just before its own Enter, so No goes to the first question
            // and Yes to the second.
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
            QTest::keyClick(text, Qt::Key_Return);
            // After No the box has the focus and its whole text is selected, so typing another
            // name replaces the refused one.
            jaiAuki = w->isVisible() && text->hasFocus() && text->selectedText() == QStringLiteral(" aino ");
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
            QTest::keyClick(text, Qt::Key_Return);
        });
        d.cUusi_Click();
        QVERIFY(jaiAuki);
        const auto laatikot = toolkit::MessageBoxSeam::shown();
        // One question for each Enter: an earlier No is not remembered, and Yes is not asked about
        // again.
        QCOMPARE(laatikot.size(), 2);
        QCOMPARE(laatikot[0].prompt,
                 QStringLiteral("Listassa on jo käyttäjä AINO.\r\nLisätäänkö silti toinen samanniminen käyttäjä?"));
        QCOMPARE(laatikot[0].flags, toolkit::mbYesNo + toolkit::mbQuestion + toolkit::mbDefaultButton2);
        QCOMPARE(rows(db(), QStringLiteral("SELECT nimi FROM käyttäjä ORDER BY kid")),
                 (std::vector<QStringList>{{"AINO"}, {"AINO"}}));
        QVERIFY(d.muutettu);
        QCOMPARE(d.List1->listCount(), 2);
    }

    // Enter on the real question answers No.
    void duplicateNameEnterMeansNo()
    {
        const int a = addUser(db(), QStringLiteral("AINO"));
        asetus(a);
        fKayttaja d(m_paa);
        d.load();
        bool oletusEi = false;
        testutil::whenModal(QStringLiteral("f1Kayttaja"), [&](QWidget* w) {
            auto* text = w->findChild<toolkit::TextBox*>(QStringLiteral("Text1"));
            testutil::typeText(text, QStringLiteral("Aino"));
            // A handler armed within a handler: the question opens on top of the name dialog,
            // during the Enter sent below. That key click returns once the question has been
            // closed, and the Esc after it then closes the name dialog.
            testutil::whenModal(QString(), [&](QWidget* kysymys) {
                auto* box = qobject_cast<QMessageBox*>(kysymys);
                QVERIFY(box);
                oletusEi = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::No);
                QTest::keyClick(box, Qt::Key_Return);
            });
            toolkit::MessageBoxSeam::allowRealBoxes(1);
            QTest::keyClick(text, Qt::Key_Return);
            QTest::keyClick(text, Qt::Key_Escape);
        });
        d.cUusi_Click();
        QVERIFY(oletusEi);
        // With No as the answer and Esc after it, nothing was stored: AINO remains the only user.
        QVERIFY(!d.muutettu);
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM käyttäjä")), QStringLiteral("1"));
    }

    // Renaming to another user's name asks; keeping one's own name, even
    // one another user bears too, does not.
    void renamingToAnotherUsersNameAsks()
    {
        const int a = addUser(db(), QStringLiteral("AINO"));
        // Two users of this name from the start. After the rename there are three, which sets up
        // the second half, where the user's own name is borne by others too.
        addUser(db(), QStringLiteral("BEA"));
        addUser(db(), QStringLiteral("BEA"));
        asetus(a);
        fKayttaja d(m_paa);
        d.load();
        d.List1->setListIndex(0);
        // Typed in small letters, so the match with BEA depends on comparing the raised form.
        vastaaNimi(QStringLiteral("bea"));
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        d.cMuuta_Click();
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        QCOMPARE(toolkit::MessageBoxSeam::shown()[0].prompt,
                 QStringLiteral("Listassa on jo käyttäjä BEA.\r\nAnnetaanko silti sama nimi toisellekin käyttäjälle?"));
        QCOMPARE(scalar(db(), QStringLiteral("SELECT nimi FROM käyttäjä WHERE kid=%1").arg(a)), QStringLiteral("BEA"));

        // Forgets the first question, so that the check for no boxes below concerns the second
        // rename alone.
        toolkit::MessageBoxSeam::clear();
        testutil::whenModal(QStringLiteral("f1Kayttaja"), [](QWidget* w) {
            QTest::keyClick(w->findChild<toolkit::TextBox*>(QStringLiteral("Text1")), Qt::Key_Return);
        });
        d.cMuuta_Click();
        QVERIFY(d.muutettu);
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
    }

    void renamingAMissingUserOnlyBeeps()
    {
        const int a = addUser(db(), QStringLiteral("ANNA"));
        addUser(db(), QStringLiteral("BEA"));
        asetus(a);
        fKayttaja d(m_paa);
        d.load();
        d.List1->setListIndex(0);
        // Deleted behind the dialog's back: the list still shows the user, but its row is gone
        // from the table.
        testutil::sql(db(), QStringLiteral("DELETE FROM käyttäjä WHERE kid=%1").arg(a));
        // No handler is armed on purpose. The click must return by itself, without opening the
        // name dialog.
        d.cMuuta_Click();
        QCOMPARE(toolkit::beepCount(), 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Pairs of typed and stored names. The last row types 60 letters and expects the first 50 of
    // them, in upper case.
    void welcomeCreatesTheFirstUser_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tallennettu");
        QTest::newRow("trimmed") << "  liisa  "
                                 << "LIISA";
        QTest::newRow("inner space") << "anna maria"
                                     << "ANNA MARIA";
        QTest::newRow("umlauts") << "äiti"
                                 << "ÄITI";
        QTest::newRow("too long is cut at 50") << QString(60, QLatin1Char('x')) << QString(50, QLatin1Char('X'));
    }

    void welcomeCreatesTheFirstUser()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tallennettu);
        fTervetuloa t;
        testutil::whenModal(QStringLiteral("fTervetuloa"), [&](QWidget*) {
            // The name box has the focus on opening, so a new user can start typing at once.
            QVERIFY(t.Text1->hasFocus());
            // Enter on the empty box only beeps.
            QTest::keyClick(t.Text1, Qt::Key_Return);
            QCOMPARE(toolkit::beepCount(), 1);
            QVERIFY(t.isVisible());
            testutil::typeText(t.Text1, kirjoitettu);
            QTest::keyClick(t.Text1, Qt::Key_Return);
        });
        t.showModal();
        QVERIFY(kayttajaId > 0);
        // Exactly one user, with taustaid 0, and its kid is the one now in kayttajaId.
        QCOMPARE(rows(db(), QStringLiteral("SELECT kid, nimi, taustaid FROM käyttäjä")),
                 (std::vector<QStringList>{{QString::number(kayttajaId), tallennettu, "0"}}));
        // No settings row was put in beforehand, so the dialog must have added it, and only one.
        QCOMPARE(rows(db(), QStringLiteral("SELECT viimkäyttäjä FROM Asetus")),
                 (std::vector<QStringList>{{QString::number(kayttajaId)}}));
        // The welcome dialog creates the user and the setting but no hours.
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM tunnit")), QStringLiteral("0"));
    }

    void cancellingWelcomeWritesNothing_data()
    {
        QTest::addColumn<int>("tapa");
        QTest::newRow("Peruuta") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }

    void cancellingWelcomeWritesNothing()
    {
        QFETCH(int, tapa);
        fTervetuloa t;
        testutil::whenModal(QStringLiteral("fTervetuloa"), [&](QWidget* w) {
            // A valid name is in the box, so that cancelling is what keeps it from being stored,
            // not an empty field.
            QTest::keyClicks(t.Text1, QStringLiteral("liisa"));
            if (tapa == 0)
                QTest::mouseClick(t.CPeru, Qt::LeftButton);
            else if (tapa == 1)
                QTest::keyClick(t.Text1, Qt::Key_Escape);
            else
                w->close();
        });
        t.showModal();
        QCOMPARE(kayttajaId, 0);
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM käyttäjä")), QStringLiteral("0"));
        // Cancelling leaves the settings without a row too, not just the users.
        QCOMPARE(scalar(db(), QStringLiteral("SELECT count(*) FROM Asetus")), QStringLiteral("0"));
    }
    // Every text of the three dialogs shows whole in the program's font, and
    // every control keeps at least its laid-out size. CTest runs this once
    // more at twice the scale (QT_SCALE_FACTOR=2).
    void dialogTextsShowWhole_data()
    {
        QTest::addColumn<QString>("dialogi");
        QTest::newRow("welcome") << "fTervetuloa";
        QTest::newRow("users") << "fKayttaja";
        QTest::newRow("name") << "f1Kayttaja";
        QTest::newRow("restore") << "fPalauta";
    }

    void dialogTextsShowWhole()
    {
        QFETCH(QString, dialogi);
        addUser(db(), QStringLiteral("ONNI-PETTERI KORHONEN"));
        // A control's object name with its least width and height, in the units that toolkit::px()
        // turns into pixels.
        struct Koko {
            const char* nimi;
            double leveys, korkeus;
        };
        std::vector<Koko> koot;
        // Declared before d and therefore destroyed after it: f1Kayttaja is built on a reference
        // to this dialog, which must outlive it.
        fKayttaja kayttajat(m_paa);
        std::unique_ptr<toolkit::Form> d;
        double leveys = 0, korkeus = 0;
        if (dialogi == QLatin1String("fTervetuloa")) {
            d = std::make_unique<fTervetuloa>();
            koot = {{"Label1", 3915, 975},
                    {"Label2", 2775, 315},
                    {"Text1", 1035, 375},
                    {"COK", 1335, 555},
                    {"CPeru", 1335, 555}};
            leveys = 4365, korkeus = 2505;
        } else if (dialogi == QLatin1String("fKayttaja")) {
            d = std::make_unique<fKayttaja>(m_paa);
            koot = {{"List1", 1395, 2010},
                    {"cUusi", 1215, 495},
                    {"cMuuta", 1215, 495},
                    {"cPoista", 1215, 495},
                    {"Command1", 1395, 495}};
            leveys = 3180, korkeus = 3075;
        } else if (dialogi == QLatin1String("fPalauta")) {
            // Backups of one user, two users and five long names, one of
            // them from before an interrupted run.
            kantaPolku = db();
            const QString kansio = varmuuskopiot::kansio(db());
            // VACUUM INTO writes a file but does not create the folder for it.
            QVERIFY(QDir().mkpath(kansio));
            // A fixed date, so the entry texts can be compared word for word below.
            const QDate paiva(2026, 12, 24);
            // VACUUM INTO copies the database as it stands at that moment. The order of the copies
            // and the addUser() calls therefore decides how many users each backup holds: one
            // here, two in the next two, five in the last.
            testutil::sql(db(), QStringLiteral("VACUUM INTO '%1'")
                                    .arg(kansio + QLatin1Char('/') +
                                         varmuuskopiot::nimi(QDateTime(paiva.addDays(-2), QTime(9, 5)))));
            addUser(db(), QStringLiteral("LIISA"));
            testutil::sql(db(), QStringLiteral("VACUUM INTO '%1'")
                                    .arg(kansio + QLatin1Char('/') +
                                         varmuuskopiot::nimi(QDateTime(paiva.addDays(-1), QTime(14, 30)))));
            testutil::sql(db(),
                          QStringLiteral("VACUUM INTO '%1'")
                              .arg(kansio + QLatin1Char('/') + varmuuskopiot::nimi(QDateTime(paiva, QTime(10, 0)))));
            for (const char* nimi : {"AAAAAAAAAA-BBBBBBBBBB CCCCCCCC", "DDDDDDDDDD-EEEEEEEEEE FFFFFFFF",
                                     "MAIJA-LIISA ÄÄRIMMÄINEN-ÖRNINEN"})
                addUser(db(), QString::fromUtf8(nimi));
            // The newest state of the data but with an earlier time, 8.00 against 10.00, and with
            // the extra name part that the list shows as "ennen keskeytystä". It must come second
            // in the list.
            testutil::sql(db(), QStringLiteral("VACUUM INTO '%1'")
                                    .arg(kansio + QLatin1Char('/') +
                                         varmuuskopiot::nimi(QDateTime(paiva, QTime(8, 0)), QStringLiteral("loki"))));
            // A name of the backups' form with no real date: last, as named.
            QVERIFY(QFile::copy(kansio + QLatin1Char('/') + varmuuskopiot::nimi(QDateTime(paiva, QTime(10, 0))),
                                kansio + QStringLiteral("/vuoro-2026-02-30.bak")));
            d = std::make_unique<fPalauta>(m_paa);
            koot = {{"List1", 9000, 2400}, {"cPalauta", 1215, 495}, {"cPeruuta", 1215, 495}};
            leveys = 9600, korkeus = 3900;
        } else {
            // Set before f1Kayttaja is built, as the name dialog is given this form by reference.
            kayttajat.uusKayttaja = true;
            d = std::make_unique<f1Kayttaja>(kayttajat);
            koot = {{"Label1", 3015, 495},
                    {"Label2", 780, 195},
                    {"Text1", 1455, 375},
                    {"Command1", 1395, 495},
                    {"Command2", 1395, 495}};
            leveys = 3165, korkeus = 1530;
        }
        // Shown without a modal loop, so the measuring below can run right here instead of in a
        // handler.
        d->show();
        // The sizes are read only after the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Makes sure that the scaled run is scaled; otherwise it would quietly repeat the ordinary
        // one.
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
            QCOMPARE(d->devicePixelRatio(), 2.0);
        // At least, not exactly: a dialog may grow to make room for its texts but not shrink below
        // its layout.
        QVERIFY(d->width() >= toolkit::px(leveys) && d->height() >= toolkit::px(korkeus));
        // Equal limits mean that the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());

        for (const Koko& k : koot) {
            auto* w = d->findChild<QWidget*>(QString::fromLatin1(k.nimi));
            QVERIFY2(w, k.nimi);
            QVERIFY2(w->width() >= toolkit::px(k.leveys) && w->height() >= toolkit::px(k.korkeus), k.nimi);
        }
        // Gathers the visible controls for the overlap check. Only direct children are taken:
        // their geometry shares the form's coordinates, while inner parts such as a list's
        // viewport lie on their parent by nature.
        QList<QWidget*> tekstilliset;
        for (QWidget* w : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            const QString nimi = w->objectName();
            QVERIFY2(d->rect().contains(w->geometry()), qPrintable(nimi));
            if (auto* l = qobject_cast<QLabel*>(w)) {
                if (l->text().isEmpty())
                    continue; // the frame of the name dialog
                // A wrapped label is judged by the height it needs at its present width, a
                // single-line one by its size hint.
                if (l->wordWrap()) {
                    QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(nimi));
                    // No word is wider than the label.
                    for (const QString& sana : l->text().split(QLatin1Char(' ')))
                        QVERIFY2(l->fontMetrics().horizontalAdvance(sana) <= l->contentsRect().width(),
                                 qPrintable(sana));
                } else {
                    QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(nimi));
                    QVERIFY2(l->sizeHint().height() <= l->height(), qPrintable(nimi));
                }
            } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                QVERIFY2(b->sizeHint().width() <= b->width() && b->sizeHint().height() <= b->height(),
                         qPrintable(nimi));
            }
            // Labels without text have left the loop by now, so a frame drawn around other
            // controls does not count as lying over them.
            tekstilliset << w;
        }
        // Nothing with a text lies over another.
        for (int i = 0; i < tekstilliset.size(); ++i)
            for (int j = i + 1; j < tekstilliset.size(); ++j)
                QVERIFY2(!tekstilliset[i]->geometry().intersects(tekstilliset[j]->geometry()),
                         qPrintable(tekstilliset[i]->objectName() + QLatin1Char('/') + tekstilliset[j]->objectName()));
        // A name of 30 characters shows whole in the name boxes and the list.
        if (auto* t = d->findChild<toolkit::TextBox*>(QStringLiteral("Text1")))
            QVERIFY(t->width() - 8 >= nimenLeveys(*t));
        if (auto* l = d->findChild<toolkit::ListBox*>(QStringLiteral("List1"))) {
            // The viewport leaves out the frame and a visible vertical scroll bar, so this is the
            // width the names really have.
            const int leveysNyt = l->viewport()->width();
            QVERIFY2(leveysNyt >= nimenLeveys(*l), qPrintable(QString::number(leveysNyt)));
            QVERIFY(l->fontMetrics().horizontalAdvance(QStringLiteral("ONNI-PETTERI KORHONEN-MÄKINEN")) < leveysNyt);
            // Every entry shows whole, with no scroll bar across.
            QVERIFY(!l->horizontalScrollBar()->isVisible());
            for (int i = 0; i < l->count(); ++i)
                QVERIFY2(l->itemRect(i).width() <= leveysNyt &&
                             l->fontMetrics().horizontalAdvance(l->itemText(i)) + 8 <= leveysNyt,
                         qPrintable(l->itemText(i)));
        }
        if (dialogi == QLatin1String("fPalauta")) {
            auto* l = d->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
            QCOMPARE(l->count(), 5);
            // Newest first, by the time of the data; of one day, its backup
            // saved later before the copy made before an interrupted run was
            // taken in.
            const auto nakyva = [](QString t) { return t.remove(QChar(0x2068)).remove(QChar(0x2069)); };
            // The helper above strips U+2068 and U+2069, the invisible marks that isolate the
            // names, so the text can be compared as it is seen.
            QCOMPARE(nakyva(l->itemText(0)), QStringLiteral("24.12.2026 klo 10.00: ONNI-PETTERI KORHONEN, LIISA"));
            // Whole names first, then how many more ("…, LIISA ja 3 muuta").
            // The names are isolated from the text around them.
            const QString eka = nakyva(l->itemText(1));
            QVERIFY2(
                eka.startsWith(QStringLiteral("24.12.2026 klo 8.00, ennen keskeytystä: ONNI-PETTERI KORHONEN, ")) &&
                    eka.endsWith(QStringLiteral(" muuta")) && !eka.contains(QChar(0x2026)),
                qPrintable(eka));
            // The names shown and the count of the rest make the five users.
            const QRegularExpressionMatch osat =
                QRegularExpression(QStringLiteral(": (.*) ja (\\d+) muuta$")).match(eka);
            QVERIFY2(osat.hasMatch(), qPrintable(eka));
            // For example, two names shown and "ja 3 muuta" make 2 + 3 = 5. How many names fit
            // depends on the font, so the sum is checked and not the split.
            QCOMPARE(osat.captured(1).split(QStringLiteral(", ")).size() + osat.captured(2).toInt(), 5);
            // The tooltip carries the names that the entry had no room for, up to the last of the
            // five.
            QVERIFY(nakyva(l->model()->index(1, 0).data(Qt::ToolTipRole).toString())
                        .contains(QStringLiteral("FFFFFFFF, MAIJA-LIISA ÄÄRIMMÄINEN-ÖRNINEN")));
            QCOMPARE(nakyva(l->itemText(2)), QStringLiteral("23.12.2026 klo 14.30: ONNI-PETTERI KORHONEN, LIISA"));
            // With no real date to show, the entry begins with the file's name. Its users are
            // those of the 10.00 backup it was copied from.
            QCOMPARE(nakyva(l->itemText(4)), QStringLiteral("vuoro-2026-02-30.bak: ONNI-PETTERI KORHONEN, LIISA"));
        }
        d->close();
    }
};

// Supplies main() with an application object and runs the private slots above. The moc file is
// included because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestUsers)
#include "test_users.moc"
