// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: every command of the window in the menu of its group, with
// its key; a command chosen in its menu does what its key does. Driven by
// real keys in the real main window over a real file.
#include "mainwindow.h"
#include "modal.h"
#include "timetable/features/aineidenvarit.h"
#include "timetable/features/viikkomerkki.h"
#include "toolkit/help.h"
#include "toolkit/msgbox.h"
#include "toolkit/printer.h"
#include "toolkit/toolbar.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

using testutil::scalar;

// Runs each command of the window twice, once chosen from its menu and once by its key, and
// expects the same visible or stored result both times. tapaukset() builds the table that drives
// this; its functions receive the test object and work on the window through it. init() opens a
// window with known data and a fixed clock for each row, and cleanup() takes back the answers and
// factories a row left in the toolkit. Further tests hold the menu bar, the window's list of
// commands and the table to the same set of names, and check that opening menus by keyboard does
// not disturb the grid or the Alt keys in use.
class TestValikkorivi;

namespace
{

// One command: its menu and action, the key that runs it, what is done
// before, and what shows or is stored afterwards.
struct Tapaus {
    // Becomes the tag of the test rows, with ", menu" or ", key" added.
    QString nimi;
    // The end of the menu's object name: valikko() puts "valikko" in front, so "Muokkaa" finds
    // "valikkoMuokkaa".
    QString valikko;
    // The action's object name without the "Valikossa" ending. Case matters: "kopioi" copies a
    // cell and "Kopioi" the week, both in the same menu.
    QString komento;
    // Only the first key combination is sent by paina(), so this must be a single combination and
    // not empty.
    QKeySequence nappain;
    // May be null when init() already leaves the window as the command needs it.
    std::function<void(TestValikkorivi&)> ennen;
    // Read again and again until it matches or time runs out, so it must only look and change
    // nothing.
    std::function<QString(TestValikkorivi&)> tulos;
    QString odotettu;
    // Done once the command's keystrokes have arrived (leaving the cell).
    std::function<void(TestValikkorivi&)> jalkeen = nullptr;
};

// Declared ahead because the test methods call it, while its body needs the complete class and so
// stands after it.
std::vector<Tapaus> tapaukset();

} // namespace

// The helpers and state are public because the table's functions, which stand outside the class,
// use them.
class TestValikkorivi : public QObject
{
    Q_OBJECT

public:
    testutil::MainWindowFixture f;
    // What a modal dialog or the help showed, and a value before the command.
    QString nahty;
    // Holds a font size, or an on/off state as 0 or 1, depending on the row. It is written by the
    // row's setup and compared in its result.
    double alku = 0;

    QWidget* ruudukko() const { return f.sisus().DBGrid1(); }
    QMenuBar* rivi() const { return f.sisus().Valikkorivi(); }
    // Null when no menu has that object name; callers check before use.
    QMenu* valikko(const QString& ryhma) const { return rivi()->findChild<QMenu*>(QStringLiteral("valikko") + ryhma); }

    void valitse(int r, int c)
    {
        // The click goes to the viewport because that is the widget of an item view that receives
        // mouse events on cells.
        QTest::mouseClick(f.sisus().DBGrid1()->viewport(), Qt::LeftButton, {}, f.cellCentre(r, c));
    }
    void paina(const QKeySequence& k)
    {
        // Keys go where the focus is, as they would from a real keyboard; the grid stands in when
        // nothing has the focus.
        QWidget* kohde = QApplication::focusWidget() ? QApplication::focusWidget() : ruudukko();
        QTest::keyClick(kohde, k[0].key(), k[0].keyboardModifiers());
    }
    QString solu(const QString& kysely) { return scalar(f.db(), kysely); }
    // Closes the next modal window of that name, noting that it showed.
    void suljeKun(const QString& nimi)
    {
        // Must be called before the command runs, since a modal dialog holds up the code that
        // opened it. The name is captured by value because the handler runs after this method has
        // returned.
        testutil::whenModal(nimi, [this, nimi](QWidget* w) {
            nahty = nimi;
            w->close();
        });
    }

    // The entry of the command in its menu: the action itself, or the entry
    // that names a key the grid handles itself.
    QAction* merkinta(QMenu* m, const QString& komento) const
    {
        // "leikkaa" matches an action named "leikkaa" or "leikkaaValikossa". Null when the menu
        // has neither.
        for (QAction* a : m->actions())
            if (a->objectName() == komento || a->objectName() == komento + QStringLiteral("Valikossa"))
                return a;
        return nullptr;
    }

    // Opens the menu by its Alt key and chooses the entry with the arrow
    // keys and Enter, as a keyboard user does.
    void valitseValikosta(const QString& ryhma, const QString& komento)
    {
        // Every step waits for or checks the one before it, so a failure points to the menu that
        // did not open or the entry that could not be reached, not just to a wrong result at the
        // end.
        QMenu* m = valikko(ryhma);
        QVERIFY(m);
        const QString otsikko = m->menuAction()->text();
        const auto et = otsikko.indexOf(QLatin1Char('&'));
        QVERIFY(et >= 0);
        // The letter after '&' is the menu's Alt key. Qt's codes for the letters A to Z equal
        // their upper-case characters, so a title "&Tiedosto" gives T and Qt::Key_T; a lower-case
        // letter would not match.
        const QChar kirjain = otsikko.at(et + 1).toUpper();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(kirjain.unicode()), Qt::AltModifier);
        QTRY_VERIFY(m->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), m);
        QAction* kohde = merkinta(m, komento);
        QVERIFY2(kohde, qPrintable(komento));
        // An entry has to be highlighted before the arrow keys are counted on, so wait for the
        // first one.
        QTRY_VERIFY(m->activeAction());
        // The limit ends the loop when the entry can't be reached; the comparison below then fails
        // instead of the test hanging. It must stay above the number of entries in the longest
        // menu.
        for (int i = 0; i < 40 && m->activeAction() != kohde; ++i)
            QTest::keyClick(m, Qt::Key_Down);
        QCOMPARE(m->activeAction(), kohde);
        QTest::keyClick(m, Qt::Key_Return);
        QTRY_VERIFY(!m->isVisible());
    }

private Q_SLOTS:
    void init()
    {
        // A Thursday in ISO week 52, whose school days run from Monday 21 to Friday 25 December.
        // The expected texts "viikko 52: 21.–25.12." depend on this date.
        f.kello = [] { return QDateTime(QDate(2026, 12, 24), QTime(10, 0)); };
        f.open(QStringLiteral("AINO"));
        // Written straight to the database, past the window, so the timetable is fetched again on
        // the next line. Rows that cut, copy or paste rely on this "Kemia".
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Tiistai='Kemia' WHERE tunti=3"));
        f.w->haeLukkari(f.firstKid, 1);
        f.w->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, and
        // paina() and the menu helper depend on it.
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        ruudukko()->setFocus();
        // One test object serves all rows, so a dialog name from an earlier row could otherwise
        // pass for this one's.
        nahty.clear();
    }
    void cleanup()
    {
        // These settings belong to the toolkit, not to the window, and would carry over into the
        // next row. An answer that was queued but not used goes too.
        toolkit::setPrinterFactory(nullptr);
        toolkit::MessageBoxSeam::clear();
        toolkit::FileDialogSeam::clear();
        if (toolkit::helpViewer())
            toolkit::helpViewer()->close();
        f.close();
    }

    void aMenuCommandDoesWhatItsKeyDoes_data()
    {
        // The row carries only a position in the table. The test builds the table anew and looks
        // up the same position, so tapaukset() must return the same order on each call.
        QTest::addColumn<int>("i");
        QTest::addColumn<bool>("valikosta");
        const std::vector<Tapaus> kaikki = tapaukset();
        // The 31 entries of the table give 62 rows, each entry once by menu and once by key.
        for (int i = 0; i < int(kaikki.size()); ++i) {
            const QByteArray nimi = kaikki[i].nimi.toUtf8();
            QTest::newRow(nimi + ", menu") << i << true;
            QTest::newRow(nimi + ", key") << i << false;
        }
    }

    void aMenuCommandDoesWhatItsKeyDoes()
    {
        QFETCH(int, i);
        QFETCH(bool, valikosta);
        const Tapaus t = tapaukset()[i];
        QMenu* m = valikko(t.valikko);
        QVERIFY(m);
        QAction* a = merkinta(m, t.komento);
        QVERIFY2(a, qPrintable(t.komento));
        // The entry names its key.
        const QString nappain = t.nappain.toString(QKeySequence::NativeText);
        // An action with a real shortcut is compared by key. An entry for a key the grid handles
        // itself has the key only as text after a tab, which QMenu shows in the shortcut column.
        QVERIFY2(a->shortcut() == t.nappain || a->text().endsWith(QLatin1Char('\t') + nappain),
                 qPrintable(a->text() + QStringLiteral(" / ") + a->shortcut().toString()));
        // Runs before the command, so that answers to dialogs are in place when the command opens
        // them.
        if (t.ennen)
            t.ennen(*this);
        if (valikosta)
            valitseValikosta(t.valikko, t.komento);
        else
            paina(t.nappain);
        // A command on the control in use runs after the menu, and sends
        // its keys: both on their way through the event loop.
        for (int kierros = 0; kierros < 3; ++kierros)
            QCoreApplication::processEvents();
        // The window is active again once the menu has gone, as a window
        // manager makes it (offscreen, nothing does).
        if (valikosta && f.w->isVisible()) {
            // Skipped after "sulje": the window is then hidden, and waiting for it to become
            // active would fail.
            f.w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        }
        // Cut and paste move down a row here, because the cell's new content is stored only when
        // the cell is left.
        if (t.jalkeen)
            t.jalkeen(*this);
        // Tried repeatedly, as a file, a focus change or a stored value may come only after some
        // turns of the event loop.
        QTRY_COMPARE(t.tulos(*this), t.odotettu);
    }

    // Every command is in the menu bar, and the menus' own keys leave the
    // program's Alt keys (the weeks, the users) alone.
    void everyCommandIsInAMenuAndNoAltKeyIsTaken()
    {
        // Collects the keys held with Alt and no other modifier; Alt+Shift combinations would not
        // count.
        QStringList alt;
        for (QAction* a : f.w->komennot())
            for (const QKeySequence& k : a->shortcuts())
                if (k[0].keyboardModifiers() == Qt::AltModifier)
                    alt << QKeySequence(k[0].key()).toString();
        // The order matters too: it is the order in which komennot() lists the actions.
        QCOMPARE(alt, (QStringList{QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("B")}));
        QStringList kirjaimet;
        QStringList valikoissa;
        for (QAction* otsikko : rivi()->actions()) {
            const QString t = otsikko->text();
            const auto et = t.indexOf(QLatin1Char('&'));
            QVERIFY2(et >= 0, qPrintable(t));
            const QString kirjain = t.mid(et + 1, 1).toUpper();
            // A menu letter may be neither one of K, A and B nor the letter of an earlier menu, as
            // the same Alt key would then have two meanings.
            QVERIFY2(!alt.contains(kirjain) && !kirjaimet.contains(kirjain), qPrintable(t));
            kirjaimet << kirjain;
            // The ending is removed so that entries standing for the grid's own keys compare under
            // their command's name.
            for (QAction* a : otsikko->menu()->actions())
                if (!a->isSeparator())
                    valikoissa << a->objectName().remove(QStringLiteral("Valikossa"));
        }
        QCOMPARE(kirjaimet.size(), 6);
        QStringList komennot;
        for (QAction* a : f.w->komennot())
            komennot << a->objectName();
        komennot.sort();
        valikoissa.sort();
        // Both lists are sorted and compared whole, so a missing command, an extra one and one
        // listed in two menus all fail.
        QCOMPARE(valikoissa, komennot);
        // And each of them is in the table above.
        QStringList taulussa;
        // A new command therefore needs an entry in tapaukset() as well as in a menu.
        for (const Tapaus& t : tapaukset())
            taulussa << t.komento;
        taulussa.sort();
        QCOMPARE(taulussa, komennot);
    }

    void f10AndAltOpenTheMenus()
    {
        QTest::keyClick(ruudukko(), Qt::Key_F10);
        QTRY_VERIFY(valikko(QStringLiteral("Tiedosto"))->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), valikko(QStringLiteral("Tiedosto")));
        // Right goes to the next menu, Esc twice back to the grid.
        QTest::keyClick(valikko(QStringLiteral("Tiedosto")), Qt::Key_Right);
        QTRY_VERIFY(valikko(QStringLiteral("Muokkaa"))->isVisible());
        QTest::keyClick(valikko(QStringLiteral("Muokkaa")), Qt::Key_Escape);
        QTRY_VERIFY(!valikko(QStringLiteral("Muokkaa"))->isVisible());
        // The first Esc closed only the open menu; this one goes to whatever has the focus then
        // and leaves the menu bar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), ruudukko());
        // Alt+B is still the B week, not a menu, and the focus stays in the
        // grid when Alt is let go.
        QTest::keyPress(ruudukko(), Qt::Key_Alt, Qt::AltModifier);
        // Alt goes down first and comes up last in events of its own, since it is the release of
        // Alt that could move the focus to the menu bar.
        QTest::keyPress(ruudukko(), Qt::Key_B, Qt::AltModifier);
        QTest::keyRelease(ruudukko(), Qt::Key_B, Qt::AltModifier);
        QTest::keyRelease(ruudukko(), Qt::Key_Alt);
        QCOMPARE(f.w->naytettyViikko(), std::int16_t(2));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), ruudukko());
        // Having the focus is not enough: the move from the first row to the second shows that the
        // grid still acts on its keys.
        QTest::keyClick(ruudukko(), Qt::Key_Down);
        QCOMPARE(f.sisus().DBGrid1()->currentIndex().row(), 1);
    }
};

namespace
{

QString tiistai(TestValikkorivi& t)
{
    // The cell that valitse(2, 5) clicks: row 2 is hour 3, column 5 is Tuesday. An emptied cell
    // reads as "NULL".
    return t.solu(QStringLiteral("SELECT Tiistai FROM tunnit WHERE viikko=1 AND tunti=3"));
}

// Compares a file by its opening bytes: 4 for "%PDF", 15 for "BEGIN:VCALENDAR". A file that can't
// be opened gives an empty string, so the caller simply tries again until it has been written.
QString alussa(const QString& polku, int n)
{
    QFile tiedosto(polku);
    return tiedosto.open(QIODevice::ReadOnly) ? QString::fromLatin1(tiedosto.read(n)) : QString();
}

// The functions in the table run after this one has returned, so what they capture is captured by
// value; a reference to a local here would dangle.
std::vector<Tapaus> tapaukset()
{
    // Joins the label's text and the B button's value, as in "B-viikko 1" or "A-viikko 0", so a
    // label and a button that disagree fail.
    const auto viikko = [](TestValikkorivi& t) {
        return t.f.sisus().Viikkomerkki1()->teksti() +
               QStringLiteral(" %1").arg(t.f.sisus().Toolbar2()->button(QStringLiteral("B"))->value());
    };
    const auto kirjoitaHistoria = [](TestValikkorivi& t) {
        // Row 0, column 4 is Monday's first hour, the cell that maanantai reads. Down at the end
        // leaves the cell, which stores the text and gives undo something to take back.
        t.valitse(0, 4);
        QTest::keyClicks(t.ruudukko(), QStringLiteral("Historia"));
        QTest::keyClick(t.ruudukko(), Qt::Key_Down);
    };
    const auto maanantai = [](TestValikkorivi& t) {
        return t.solu(QStringLiteral("SELECT Maanantai FROM tunnit WHERE viikko=1 AND tunti=1"));
    };
    const auto fonttiKoko = [](TestValikkorivi& t) { return t.ruudukko()->font().pointSizeF(); };
    const auto nahty = [](TestValikkorivi& t) { return t.nahty; };
    const auto alas = [](TestValikkorivi& t) { QTest::keyClick(t.ruudukko(), Qt::Key_Down); };
    const QString tiedosto = QStringLiteral("Tiedosto");
    const QString muokkaa = QStringLiteral("Muokkaa");
    const QString viikkoV = QStringLiteral("Viikko");
    const QString nayta = QStringLiteral("Näytä");

    std::vector<Tapaus> taulu = {
        // The file menu.
        {"print", tiedosto, "tulosta", QKeySequence(QStringLiteral("Ctrl+P")),
         [](TestValikkorivi& t) {
             const QString pdf = t.f.folder->path(QStringLiteral("sivu.pdf"));
             // Printing goes to a PDF file instead of a real printer. The path is captured by
             // value because the factory is called only when the command prints.
             toolkit::setPrinterFactory([pdf] {
                 auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
                 p->setOutputFormat(QPrinter::PdfFormat);
                 p->setOutputFileName(pdf);
                 return p;
             });
         },
         [](TestValikkorivi& t) { return alussa(t.f.folder->path(QStringLiteral("sivu.pdf")), 4); }, "%PDF"},
        {"preview", tiedosto, "tulostaValiten", QKeySequence(QStringLiteral("Ctrl+Shift+P")),
         [](TestValikkorivi& t) { t.suljeKun(QStringLiteral("esikatselu")); }, nahty, "esikatselu"},
        {"PDF", tiedosto, "tallennaPdf", QKeySequence(QStringLiteral("Ctrl+Shift+S")),
         [](TestValikkorivi& t) { toolkit::FileDialogSeam::queueAnswer(t.f.folder->path(QStringLiteral("oma.pdf"))); },
         [](TestValikkorivi& t) { return alussa(t.f.folder->path(QStringLiteral("oma.pdf")), 4); }, "%PDF"},
        {"calendar", tiedosto, "Kalenteri", QKeySequence(QStringLiteral("Ctrl+Shift+E")),
         [](TestValikkorivi& t) {
             const QString polku = t.f.folder->path(QStringLiteral("lukujärjestys.ics"));
             // The export needs three answers, all set up beforehand: the file's path, a click on
             // the dialog's "Vie" button and OK to a message box.
             t.f.kysyKalenteritiedosto = [polku](const QString&) { return polku; };
             testutil::whenModal(QStringLiteral("fKalenteri"), [](QWidget* d) {
                 QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Vie")), Qt::LeftButton);
             });
             toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
         },
         [](TestValikkorivi& t) { return alussa(t.f.folder->path(QStringLiteral("lukujärjestys.ics")), 15); },
         "BEGIN:VCALENDAR"},
        {"restore", tiedosto, "palautaVarmuuskopio", QKeySequence(QStringLiteral("Ctrl+R")),
         [](TestValikkorivi& t) { t.suljeKun(QStringLiteral("fPalauta")); }, nahty, "fPalauta"},
        {"close", tiedosto, "sulje", QKeySequence(QStringLiteral("Ctrl+Q")), nullptr,
         [](TestValikkorivi& t) {
             // "0 1" means that the window is hidden and that the count of database closings is
             // exactly one, neither none nor two.
             return QStringLiteral("%1 %2").arg(t.f.w->isVisible()).arg(t.f.sisus().kannanSulkemiset());
         },
         "0 1"},

        // The edit menu.
        {"undo", muokkaa, "kumoa", QKeySequence(QStringLiteral("Ctrl+Z")), kirjoitaHistoria, maanantai, "NULL"},
        {"redo", muokkaa, "teeUudelleen", QKeySequence(QStringLiteral("Ctrl+Y")),
         [=](TestValikkorivi& t) {
             // Types "Historia" and undoes it, so the cell is empty again and only a working redo
             // can bring the text back.
             kirjoitaHistoria(t);
             QTest::keyClick(t.ruudukko(), Qt::Key_Z, Qt::ControlModifier);
         },
         maanantai, "Historia"},
        {"cut", muokkaa, "leikkaa", QKeySequence(QStringLiteral("Ctrl+X")), [](TestValikkorivi& t) { t.valitse(2, 5); },
         [](TestValikkorivi& t) { return tiistai(t) + QLatin1Char(' ') + QApplication::clipboard()->text(); },
         "NULL Kemia", alas},
        {"copy", muokkaa, "kopioi", QKeySequence(QStringLiteral("Ctrl+C")),
         [](TestValikkorivi& t) {
             // An earlier row, such as cut, may have left the same "Kemia" on the clipboard, which
             // would let a copy that does nothing pass.
             QApplication::clipboard()->clear();
             t.valitse(2, 5);
         },
         [](TestValikkorivi&) { return QApplication::clipboard()->text(); }, "Kemia"},
        {"paste", muokkaa, "liita", QKeySequence(QStringLiteral("Ctrl+V")),
         [](TestValikkorivi& t) {
             QApplication::clipboard()->setText(QStringLiteral("Fysiikka"));
             t.valitse(2, 5);
         },
         tiistai, "Fysiikka", alas},
        {"copy the week", muokkaa, "Kopioi", QKeySequence(QStringLiteral("Ctrl+Shift+K")),
         [](TestValikkorivi& t) {
             // The B week exists, empty: copying asks nothing.
             t.f.w->haeLukkari(t.f.firstKid, 2);
             // Back to week 1, since the row expects the Tuesday entry of the A week to turn up in
             // week 2.
             t.f.w->haeLukkari(t.f.firstKid, 1);
         },
         [](TestValikkorivi& t) {
             return t.solu(QStringLiteral("SELECT Tiistai FROM tunnit WHERE viikko=2 AND tunti=3"));
         },
         "Kemia"},

        // The week menu.
        {"A week", viikkoV, "naytaA", QKeySequence(QStringLiteral("Alt+A")),
         [](TestValikkorivi& t) { QTest::keyClick(t.ruudukko(), Qt::Key_B, Qt::AltModifier); }, viikko, "A-viikko 0"},
        {"B week", viikkoV, "naytaB", QKeySequence(QStringLiteral("Alt+B")), nullptr, viikko, "B-viikko 1"},
        {"this week is A", viikkoV, "TamaA", QKeySequence(QStringLiteral("Ctrl+Shift+A")), nullptr, viikko,
         QStringLiteral("A-viikko, tämä viikko 52: 21.–25.12. 0")},
        {"this week is B", viikkoV, "TamaB", QKeySequence(QStringLiteral("Ctrl+Shift+B")), nullptr, viikko,
         QStringLiteral("B-viikko, tämä viikko 52: 21.–25.12. 1")},
        {"forget this week", viikkoV, "Unohda", QKeySequence(QStringLiteral("Ctrl+Shift+U")),
         [](TestValikkorivi& t) { QTest::keyClick(t.ruudukko(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier); },
         [](TestValikkorivi& t) {
             // The setup first says that this week is B, so there is something to forget;
             // afterwards no row of that setting may remain.
             return t.solu(QStringLiteral("SELECT count(*) FROM asetukset WHERE nimi='A-viikot'"));
         },
         "0"},

        // The view menu.
        {"colours", nayta, "Varit", QKeySequence(QStringLiteral("Ctrl+Shift+V")),
         [](TestValikkorivi& t) { t.alku = t.f.sisus().varit().paalla(); },
         [](TestValikkorivi& t) { return QString::number(t.f.sisus().varit().paalla() != bool(t.alku)); }, "1"},
        {"larger text", nayta, "suurenna", QKeySequence(Qt::CTRL | Qt::Key_Plus),
         [=](TestValikkorivi& t) { t.alku = fonttiKoko(t); },
         [=](TestValikkorivi& t) { return QString::number(fonttiKoko(t) > t.alku); }, "1"},
        {"smaller text", nayta, "pienenna", QKeySequence(Qt::CTRL | Qt::Key_Minus),
         [=](TestValikkorivi& t) { t.alku = fonttiKoko(t); },
         [=](TestValikkorivi& t) { return QString::number(fonttiKoko(t) < t.alku); }, "1"},
        {"default text size", nayta, "palautaKoko", QKeySequence(Qt::CTRL | Qt::Key_0),
         [=](TestValikkorivi& t) {
             // The size is noted, enlarged by one step and then reset, so the reset has a change
             // to undo. The exact comparison relies on the window starting at its default size.
             t.alku = fonttiKoko(t);
             QTest::keyClick(t.ruudukko(), Qt::Key_Plus, Qt::ControlModifier);
         },
         [=](TestValikkorivi& t) { return QString::number(fonttiKoko(t) == t.alku); }, "1"},
        {"next area", nayta, "seuraavaAlue", QKeySequence(Qt::Key_F6), nullptr,
         [](TestValikkorivi& t) {
             // The starting point is the grid, focused by init(): F6 leads from there to Toolbar1,
             // and Shift+F6 the other way to Toolbar2.
             return QString::number(t.f.sisus().Toolbar1()->isAncestorOf(QApplication::focusWidget()));
         },
         "1"},
        {"previous area", nayta, "edellinenAlue", QKeySequence(Qt::SHIFT | Qt::Key_F6), nullptr,
         [](TestValikkorivi& t) {
             return QString::number(t.f.sisus().Toolbar2()->isAncestorOf(QApplication::focusWidget()));
         },
         "1"},

        // The users and the help.
        {"users", QStringLiteral("Käyttäjät"), "vaihdaKayttajaa", QKeySequence(QStringLiteral("Alt+K")),
         [](TestValikkorivi& t) { t.suljeKun(QStringLiteral("fKayttaja")); }, nahty, "fKayttaja"},
        {"help", QStringLiteral("Ohje"), "ohje", QKeySequence(Qt::Key_F1), nullptr,
         [](TestValikkorivi&) { return QString::number(toolkit::helpViewer() && toolkit::helpViewer()->isVisible()); },
         "1"},
    };
    // Each background picture.
    for (int n = 1; n <= 6; ++n)
        taulu.push_back({QStringLiteral("background %1").arg(n), nayta, QStringLiteral("tausta%1").arg(n),
                         QKeySequence(QStringLiteral("Ctrl+%1").arg(n)),
                         [n](TestValikkorivi& t) {
                             // Another picture first, so that each one changes it.
                             t.f.w->naytaTausta(t.f.firstKid, n == 1 ? 2 : 1);
                         },
                         [](TestValikkorivi& t) { return t.solu(QStringLiteral("SELECT taustaid FROM käyttäjä")); },
                         QString::number(n)});
    // The six background entries were added by the loop. Background 1 starts from picture 2 and
    // the others from picture 1, so the stored number has to change in each of them.
    return taulu;
}

} // namespace

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestValikkorivi)
#include "test_valikkorivi.moc"
