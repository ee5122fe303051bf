// SPDX-License-Identifier: GPL-3.0-or-later
// Every command of the main window by the keyboard, and what assistive
// technology is told about the window, through Qt's accessibility interface.
#include "heard.h"
#include "mainwindow.h"
#include "modal.h"
#include "timetable/sarakkeet.h"
#include "toolkit/help.h"
#include "toolkit/kieli.h"
#include "toolkit/listbox.h"
#include "toolkit/printer.h"
#include "toolkit/toolbar.h"
#include "users/fkayttaja.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

using testutil::scalar;

class TestKeyboard : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    toolkit::ToolbarButton* nappi(const char* key) { return f.sisus().Toolbar2()->button(QString::fromLatin1(key)); }
    QWidget* fokus() { return QApplication::focusWidget(); }
    void paina(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(fokus(), Qt::Key(key), mods); }
    QString viikko2() { return scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE viikko=2")); }

    // The contrast ratio of two colours (WCAG 2.1).
    static double kontrasti(QColor a, QColor b)
    {
        auto l = [](QColor c) {
            auto k = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * k(c.redF()) + 0.7152 * k(c.greenF()) + 0.0722 * k(c.blueF());
        };
        const double x = l(a), y = l(b);
        return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
    }

    // Every object below iface that has no name, as a path of roles.
    static void nimettomat(QAccessibleInterface* iface, const QString& polku, QStringList& loydetyt, int& kaytyja,
                           int syvyys = 0)
    {
        QVERIFY(iface && iface->isValid());
        ++kaytyja;
        const QString tama = polku + QLatin1Char('/') + QString::number(int(iface->role()), 16);
        // A separator says what it is by its role alone.
        if (iface->text(QAccessible::Name).trimmed().isEmpty() && iface->role() != QAccessible::Separator)
            loydetyt << tama;
        QVERIFY(syvyys < 20);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* c = iface->child(i);
            QVERIFY2(c, qPrintable(tama));
            QCOMPARE(iface->indexOfChild(c), i);
            QCOMPARE(c->parent(), iface);
            nimettomat(c, tama, loydetyt, kaytyja, syvyys + 1);
        }
    }

    void naytetaanB()
    {
        QCOMPARE(viikko2(), QStringLiteral("14"));
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 2));
        QCOMPARE(nappi("B")->value(), 1);
        QCOMPARE(nappi("A")->value(), 0);
    }

private Q_SLOTS:
    void init()
    {
        f.open();
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.sisus().DBGrid1()->setFocus();
        QTRY_COMPARE(fokus(), f.sisus().DBGrid1());
    }
    void cleanup()
    {
        toolkit::setPrinterFactory(nullptr);
        if (toolkit::helpViewer())
            toolkit::helpViewer()->close();
        f.close();
    }

    void keysOfTheWeeks()
    {
        // Typed text in an open editor is stored before the week changes.
        paina(Qt::Key_Right);
        QTest::keyClicks(fokus(), QStringLiteral("Kemia"));
        QVERIFY(f.sisus().DBGrid1()->isEditing());
        paina(Qt::Key_B, Qt::AltModifier);
        naytetaanB();
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE viikko=1 AND tunti=1")),
                 QStringLiteral("Kemia"));
        paina(Qt::Key_A, Qt::AltModifier);
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 1));
        QCOMPARE(nappi("A")->value(), 1);
        QCOMPARE(nappi("B")->value(), 0);
        QCOMPARE(fokus(), f.sisus().DBGrid1());
    }

    void keysOfTheBackgrounds()
    {
        // Also while the time column is being edited: no control character
        // reaches its key filter.
        QTest::keyClicks(fokus(), QStringLiteral("8"));
        for (int i = 1; i <= 6; ++i) {
            paina(Qt::Key_0 + i, Qt::ControlModifier);
            QCOMPARE(scalar(f.db(), QStringLiteral("SELECT taustaid FROM käyttäjä WHERE kid=%1").arg(f.firstKid)),
                     QString::number(i));
            for (int j = 1; j <= 6; ++j)
                QCOMPARE(f.sisus().Toolbar1()->button(j)->value(), j == i ? 1 : 0);
        }
        QCOMPARE(f.sisus().aikaPuskuri(), QStringLiteral("8"));
    }

    void keyOfTheUsersDialog()
    {
        bool auki = false;
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget* w) {
            auki = true;
            // The list opens on the user now shown, selected and focused.
            auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
            QTRY_COMPARE(QApplication::focusWidget(), lista);
            QCOMPARE(lista->listIndex(), 0);
            QCOMPARE(lista->listIndex(), 0);
            QCOMPARE(lista->currentRow(), 0);
            QTest::keyClick(lista, Qt::Key_Escape);
        });
        paina(Qt::Key_K, Qt::AltModifier);
        QVERIFY(auki);
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        QCOMPARE(fokus(), f.sisus().DBGrid1());
    }

    // F1 opens the help in the program's language, and every link of it
    // leads to a topic of that help.
    void keyOfHelpInTheLanguage_data()
    {
        QTest::addColumn<QString>("kieli");
        QTest::addColumn<QString>("tiedosto");
        QTest::addColumn<QString>("sisallys");
        QTest::newRow("fi") << "fi"
                            << "viikkari.hlp"
                            << "Sisällys";
        QTest::newRow("sv") << "sv"
                            << "viikkari_sv.hlp"
                            << "Innehåll";
        QTest::newRow("en") << "en"
                            << "viikkari_en.hlp"
                            << "Contents";
    }
    void keyOfHelpInTheLanguage()
    {
        QFETCH(QString, kieli);
        QFETCH(QString, tiedosto);
        QFETCH(QString, sisallys);
        toolkit::installLanguage(*qApp, kieli, f.folder->path(QStringLiteral("translations")));
        const auto suomeksi = qScopeGuard([] { toolkit::installLanguage(*qApp, QStringLiteral("fi")); });
        paina(Qt::Key_F1);
        toolkit::HelpViewer* v = toolkit::helpViewer();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->file(), f.folder->path(tiedosto));
        toolkit::HelpBrowser* selain = v->browser();
        QVERIFY(selain->toPlainText().contains(sisallys));
        QVERIFY(selain->refused().isEmpty());

        // Every link, followed as a click follows it, shows its topic: the
        // anchor's line at the top, or the end of the text when the topic is
        // near it.
        QTextDocument* d = selain->document();
        QMap<QString, int> kohdat;
        QStringList linkit;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat m = it.fragment().charFormat();
                for (const QString& nimi : m.anchorNames())
                    kohdat.insert(nimi, qRound(d->documentLayout()->blockBoundingRect(b).top()));
                if (m.isAnchor() && !m.anchorHref().isEmpty() && !linkit.contains(m.anchorHref()))
                    linkit << m.anchorHref();
            }
        }
        QVERIFY(linkit.size() > 15);
        QScrollBar* palkki = selain->verticalScrollBar();
        for (const QString& linkki : linkit) {
            const QString nimi = QUrl(linkki).fragment();
            QVERIFY2(linkki.startsWith(QLatin1Char('#')) && kohdat.contains(nimi), qPrintable(tiedosto + linkki));
            palkki->setValue(kohdat.value(nimi) > palkki->maximum() / 2 ? 0 : palkki->maximum());
            emit selain->anchorClicked(QUrl(linkki));
            QVERIFY2(qAbs(palkki->value() - kohdat.value(nimi)) < 40 || palkki->value() == palkki->maximum(),
                     qPrintable(tiedosto + linkki));
        }
    }

    // The help is a document to read: the caret at its contents, Tab going
    // from link to link with each one said, Enter taking the caret to the
    // topic, whose heading is said.
    void helpIsADocumentWithLinksToTab()
    {
        paina(Qt::Key_F1);
        toolkit::HelpViewer* v = toolkit::helpViewer();
        QVERIFY(v && v->isVisible());
        v->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), v);
        toolkit::HelpBrowser* selain = v->browser();
        QTRY_COMPARE(QApplication::focusWidget(), selain);
        testutil::Heard kuulija;
        QVERIFY(kuulija.listenTo(v));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(selain);
        QCOMPARE(iface->role(), QAccessible::Document);
        QVERIFY(iface->state().readOnly && iface->state().focusable);
        QCOMPARE(selain->textCursor().block().text(), QStringLiteral("Viikkarin ohje"));

        QTest::keyClick(selain, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), selain); // Tab stays in the document
        const QString linkki = selain->textCursor().selectedText().simplified();
        QVERIFY(!linkki.isEmpty());
        QVERIFY(selain->textCursor().charFormat().isAnchor());
        QTRY_COMPARE(kuulija.said, QStringList{linkki + QStringLiteral(", linkki")});
        QTest::keyClick(selain, Qt::Key_Tab);
        QTRY_COMPARE(kuulija.said.size(), 2);
        const QString toinen = selain->textCursor().selectedText().simplified();
        QVERIFY(toinen != linkki);

        QTest::keyClick(selain, Qt::Key_Return);
        const QString otsikko = selain->textCursor().block().text().simplified();
        QCOMPARE(otsikko, toinen);
        QTRY_COMPARE(kuulija.said.size(), 3);
        QCOMPARE(kuulija.said.last(), otsikko);
        v->close();
    }

    void keyOfHelpAndEscClosesIt()
    {
        paina(Qt::Key_F1);
        toolkit::HelpViewer* v = toolkit::helpViewer();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->file(), f.folder->path(QStringLiteral("viikkari.hlp")));
        // The help names the key of every button, and F6.
        const QString ohje = v->browser()->toPlainText();
        for (toolkit::Toolbar* t : {f.sisus().Toolbar1(), f.sisus().Toolbar2()}) {
            for (int i = 1; i <= t->count(); ++i) {
                const QString keys = t->button(i)->shortcutText();
                if (t->button(i)->isSeparator())
                    continue;
                QVERIFY2(!keys.isEmpty(), qPrintable(t->button(i)->key()));
                if (t == f.sisus().Toolbar1())
                    QVERIFY(ohje.contains(QStringLiteral("Ctrl+1 … Ctrl+6")));
                else
                    QVERIFY2(ohje.contains(keys), qPrintable(keys));
            }
        }
        QVERIFY(ohje.contains(QStringLiteral("F6")));
        // Whole on the screen, at twice the scale as well (test_keyboard_2x).
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QRect ala = v->screen()->availableGeometry();
        QVERIFY2(ala.contains(v->geometry()), qPrintable(QStringLiteral("%1,%2 %3×%4 on %5×%6")
                                                             .arg(v->x())
                                                             .arg(v->y())
                                                             .arg(v->width())
                                                             .arg(v->height())
                                                             .arg(ala.width())
                                                             .arg(ala.height())));
        v->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), v);
        QTest::keyClick(v->browser(), Qt::Key_Escape);
        QTRY_VERIFY(!toolkit::helpViewer() || !toolkit::helpViewer()->isVisible());
    }

    void keyOfPrinting()
    {
        const QString pdf = f.folder->path(QStringLiteral("sivu.pdf"));
        int tulostimia = 0;
        toolkit::setPrinterFactory([&] {
            ++tulostimia;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        paina(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(tulostimia, 1);
        QCOMPARE(fokus(), f.sisus().DBGrid1());
        // Enter on the button: the toolbars go while the page is drawn, and
        // the focus comes back to the button.
        paina(Qt::Key_F6);
        paina(Qt::Key_F6);
        paina(Qt::Key_End);
        paina(Qt::Key_Left);
        paina(Qt::Key_Left);
        QCOMPARE(fokus(), nappi("Tulosta"));
        paina(Qt::Key_Return);
        QCOMPARE(tulostimia, 2);
        QCOMPARE(fokus(), nappi("Tulosta"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        QVERIFY(f.sisus().Toolbar2()->isVisible());
    }

    void keyOfClosing()
    {
        paina(Qt::Key_Right);
        QTest::keyClicks(fokus(), QStringLiteral("Fysiikka"));
        paina(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!f.w->isVisible());
        QCOMPARE(f.sisus().kannanSulkemiset(), 1);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE viikko=1 AND tunti=1")),
                 QStringLiteral("Fysiikka"));
    }

    void keysAreNamedInTheTooltips()
    {
        const QList<QPair<const char*, QString>> napit{
            {"Kayttaja", "Vaihdetaan käyttäjää (Alt+K)"},
            {"A", "A-viikko näkyviin (Alt+A)"},
            {"B", "B-viikko näkyviin (Alt+B)"},
            {"Leikkaa", "Leikkaa tekstiä (Ctrl+X)"},
            {"Kopioi", "Kopioi tekstiä (Ctrl+C)"},
            {"Liita", "Liitä tekstiä (Ctrl+V)"},
            {"Tulosta", "Tulostetaan näytössä oleva (Ctrl+P; esikatselu Ctrl+Vaihto+P)"},
            {"Ohje", "Ohjeet (F1)"},
            {"Sulje", "Poistutaan lukujärjestyksestä (Ctrl+Q)"}};
        for (const auto& [key, vihje] : napit)
            QCOMPARE(nappi(key)->toolTip(), vihje);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(f.sisus().Toolbar1()->button(i)->toolTip(),
                     QStringLiteral("Täältä vaihdetaan taustakuvaa (Ctrl+%1)").arg(i));
    }

    void f6GoesToTheToolbarsAndBack()
    {
        paina(Qt::Key_F6);
        QCOMPARE(fokus(), f.sisus().Toolbar1()->button(1));
        paina(Qt::Key_F6);
        QCOMPARE(fokus(), nappi("Kayttaja"));
        // The arrows pass over the separator; Enter presses the button.
        paina(Qt::Key_Right);
        QCOMPARE(fokus(), nappi("A"));
        paina(Qt::Key_Right);
        QCOMPARE(fokus(), nappi("B"));
        paina(Qt::Key_Return);
        naytetaanB();
        QCOMPARE(fokus(), nappi("B"));
        // Space presses too; End and Home reach the ends.
        paina(Qt::Key_Left);
        paina(Qt::Key_Space);
        QCOMPARE(nappi("A")->value(), 1);
        paina(Qt::Key_End);
        QCOMPARE(fokus(), nappi("Sulje"));
        paina(Qt::Key_Home);
        QCOMPARE(fokus(), nappi("Kayttaja"));
        // The toolbar remembers its button; F6 goes round to the grid.
        paina(Qt::Key_F6);
        QCOMPARE(fokus(), f.sisus().DBGrid1());
        paina(Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(fokus(), nappi("Kayttaja"));
        paina(Qt::Key_Escape);
        QCOMPARE(fokus(), f.sisus().DBGrid1());
        // Tab: from the grid to each toolbar's one tab stop.
        paina(Qt::Key_Tab);
        QCOMPARE(fokus(), f.sisus().Toolbar1()->button(1));
        paina(Qt::Key_Tab);
        QCOMPARE(fokus(), nappi("Kayttaja"));
        paina(Qt::Key_Tab);
        QCOMPARE(fokus(), f.sisus().DBGrid1());
    }

    void aClickLeavesTheFocusWhereItWas()
    {
        paina(Qt::Key_Right);
        QTest::keyClicks(fokus(), QStringLiteral("Musiikki"));
        QWidget* editori = fokus();
        QVERIFY(qobject_cast<QLineEdit*>(editori));
        QTest::mouseClick(f.sisus().Toolbar1()->button(4), Qt::LeftButton);
        QCOMPARE(f.sisus().Toolbar1()->button(4)->value(), 1);
        QCOMPARE(fokus(), editori);
        // And on a toolbar button the focus stays on it. Going there stores
        // what was typed.
        paina(Qt::Key_F6);
        QCOMPARE(fokus(), f.sisus().Toolbar1()->button(1));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE viikko=1 AND tunti=1")),
                 QStringLiteral("Musiikki"));
        QTest::mouseClick(nappi("B"), Qt::LeftButton);
        naytetaanB();
        QCOMPARE(fokus(), f.sisus().Toolbar1()->button(1));
    }

    void pressActionOfTheWeekButton()
    {
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(nappi("B"));
        QVERIFY(b && b->actionInterface());
        // The weeks are a choice of two: radio buttons, the shown one checked.
        QCOMPARE(b->role(), QAccessible::RadioButton);
        QCOMPARE(b->text(QAccessible::Name), QStringLiteral("B-viikko"));
        QCOMPARE(b->text(QAccessible::Description), QStringLiteral("B-viikko näkyviin (Alt+B)"));
        QCOMPARE(b->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(b->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{QStringLiteral("Alt+B")});
        QVERIFY(b->state().checkable && !b->state().checked);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(nappi("A"));
        QVERIFY(a->state().checkable && a->state().checked);
        b->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(viikko2(), QStringLiteral("14"));
        naytetaanB();
        QVERIFY(b->state().checked && !b->state().pressed);
        QVERIFY(!a->state().checked);

        // "Ohjeet" runs its handler and is not left pressed.
        QAccessibleInterface* ohje = QAccessible::queryAccessibleInterface(nappi("Ohje"));
        ohje->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(toolkit::helpViewer() && toolkit::helpViewer()->isVisible());
        QVERIFY(!ohje->state().pressed);
        QCOMPARE(nappi("Ohje")->value(), 0);
    }

    // A change that leaves the focus in the grid is said: the cell alone
    // would be read again, or nothing.
    void changesAwayFromTheFocusAreSaid_data()
    {
        QTest::addColumn<int>("sarake");
        QTest::addColumn<QString>("kirjoitus");
        QTest::addColumn<int>("nappain");
        QTest::addColumn<int>("muuntimet");
        QTest::addColumn<QString>("kuultu");
        // Down says the converted time, then the cell it lands on.
        QTest::newRow("830 becomes a time") << 3 << "830" << int(Qt::Key_Down) << 0 << "8.30. klo 8.00";
        QTest::newRow("14 becomes a time") << 3 << "14" << int(Qt::Key_Down) << 0 << "14.00. klo 8.00";
        QTest::newRow("Ctrl+C") << 4 << "" << int(Qt::Key_C) << int(Qt::ControlModifier) << "Kopioitu.";
        QTest::newRow("Ctrl+X") << 4 << "" << int(Qt::Key_X) << int(Qt::ControlModifier) << "Leikattu.";
        QTest::newRow("Ctrl+V, nothing to paste")
            << 4 << "" << int(Qt::Key_V) << int(Qt::ControlModifier) << "Leikepöydällä ei ole tekstiä.";
        QTest::newRow("Ctrl+2") << 4 << "" << int(Qt::Key_2) << int(Qt::ControlModifier)
                                << "Taustakuva 2: niitty on nyt taustana.";
    }
    void changesAwayFromTheFocusAreSaid()
    {
        QFETCH(int, sarake);
        QFETCH(QString, kirjoitus);
        QFETCH(int, nappain);
        QFETCH(int, muuntimet);
        QFETCH(QString, kuultu);
        QTest::qWait(10); // what the start says is over
        testutil::Heard kuulija;
        QVERIFY(kuulija.listenTo(f.w.get()));
        QGuiApplication::clipboard()->clear();
        f.sisus().DBGrid1()->setCol(sarake);
        if (!kirjoitus.isEmpty())
            QTest::keyClicks(fokus(), kirjoitus);
        paina(nappain, Qt::KeyboardModifiers(muuntimet));
        QTRY_COMPARE(kuulija.said, QStringList{kuultu});
        // Said as the window's status, by a notification in a status bar.
        QAccessibleInterface* ilmoitus = QAccessible::queryAccessibleInterface(f.w->findChild<toolkit::Announcer*>());
        QCOMPARE(ilmoitus->role(), QAccessible::Notification);
        QCOMPARE(ilmoitus->text(QAccessible::Name), kuultu);
        QCOMPARE(ilmoitus->parent()->role(), QAccessible::StatusBar);
        QVERIFY(!ilmoitus->parent()->state().invisible);
        QCOMPARE(ilmoitus->parent()->parent(), QAccessible::queryAccessibleInterface(f.w.get()));
        QCOMPARE(ilmoitus->parent()->indexOfChild(ilmoitus), 0);
        // The focus stayed in the grid (Ctrl+X in the cell's editor).
        QVERIFY(fokus() == f.sisus().DBGrid1() || f.sisus().DBGrid1()->isAncestorOf(fokus()));
        // Not while a dialog is the window in use.
        kuulija.said.clear();
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget*) {
            f.sisus().DBGrid1()->onSaid(QStringLiteral("Kopioitu."));
            QTest::qWait(20);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        paina(Qt::Key_K, Qt::AltModifier);
        QVERIFY(kuulija.said.isEmpty());
    }

    // On another row a screen reader reads the whole row and says no column:
    // the day and the time of the cell landed on are said after it. Left and
    // Right add nothing to the column's header that is read with the cell.
    void movingUpOrDownSaysTheDayAndTheTime()
    {
        QTest::qWait(10); // what the start says is over
        testutil::Heard kuulija;
        QVERIFY(kuulija.listenTo(f.w.get()));
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        QCOMPARE(g->row(), 0);
        auto kuullaan = [&](int nappain, const QStringList& kuultu) {
            paina(nappain);
            QTest::qWait(20);
            QCOMPARE(kuulija.said, kuultu);
            kuulija.said.clear();
        };
        kuullaan(Qt::Key_Down, {QStringLiteral("klo 8.00")});
        kuullaan(Qt::Key_Right, {});
        kuullaan(Qt::Key_Down, {QStringLiteral("Maanantai 9.00")});
        kuullaan(Qt::Key_Right, {});
        kuullaan(Qt::Key_Right, {});
        kuullaan(Qt::Key_Up, {QStringLiteral("Keskiviikko 8.00")});
        kuullaan(Qt::Key_PageDown, {QStringLiteral("Keskiviikko 20.00")});
        // Nowhere further down: nothing moved, nothing said.
        kuullaan(Qt::Key_Down, {});
        kuullaan(Qt::Key_Left, {});
        // A lesson typed and stored by Down: the place, and nothing of the
        // lesson, which the row says.
        QTest::keyClicks(fokus(), QStringLiteral("Kemia"));
        kuullaan(Qt::Key_Up, {QStringLiteral("Tiistai 19.00")});
        QCOMPARE(g->text(), QString());
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Tiistai FROM tunnit WHERE viikko=1 AND tunti=14")),
                 QStringLiteral("Kemia"));
        // Wherever the focus comes back to the grid from, the row is read
        // again: from the editor (Enter stores and stays), a toolbar, a menu.
        QTest::keyClicks(fokus(), QStringLiteral("Fysiikka"));
        kuullaan(Qt::Key_Return, {QStringLiteral("Tiistai 19.00")});
        paina(Qt::Key_F6);
        QCOMPARE(fokus(), f.sisus().Toolbar1()->button(1));
        kuullaan(Qt::Key_Escape, {QStringLiteral("Tiistai 19.00")});
        // The cells keep their names and places in the table.
        QAccessibleInterface* t = QAccessible::queryAccessibleInterface(g);
        QAccessibleInterface* solu = t->tableInterface()->cellAt(12, 2);
        QVERIFY(solu->state().focused);
        // (At the hour of that lesson, its name says it runs now.)
        const QString nyt = f.w->solunIlme(12, sarake::maanantai + 1).note;
        QCOMPARE(solu->text(QAccessible::Name),
                 nyt.isEmpty() ? QStringLiteral("Fysiikka") : QStringLiteral("Fysiikka, ") + nyt);
        QCOMPARE(solu->tableCellInterface()->rowIndex(), 12);
        QCOMPARE(solu->tableCellInterface()->columnIndex(), 2);
        // The menu, named for a screen reader to say as it opens.
        paina(Qt::Key_Menu);
        QTRY_VERIFY(g->contextMenu()->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(g->contextMenu())->text(QAccessible::Name),
                 QStringLiteral("Pikavalikko"));
        QTest::keyClick(g->contextMenu(), Qt::Key_Escape);
        QTRY_COMPARE(kuulija.said, QStringList{QStringLiteral("Tiistai 19.00")});
    }

    // A user who has chosen no picture sees the first one, and its button is
    // marked and checked for that while its value stays 0.
    void theShownPictureIsMarkedAtAFirstStart()
    {
        f.close();
        f.open(QStringLiteral("UUSI"), QStringLiteral("0"));
        toolkit::Toolbar* taustat = f.sisus().Toolbar1();
        // 1 marked and checked to assistive technology, 0 neither, -1 one
        // without the other.
        auto merkitty = [&](int i) {
            QAccessibleInterface* b = QAccessible::queryAccessibleInterface(taustat->button(i));
            const bool on = taustat->button(i)->isMarked();
            return b->state().checked != on ? -1 : on ? 1 : 0;
        };
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(taustat->button(i)->value(), 0);
        QCOMPARE(merkitty(1), 1);
        for (int i = 2; i <= 6; ++i)
            QCOMPARE(merkitty(i), 0);
        // Drawn as a pressed button is: its frame differs from a released one's.
        const QImage ensimmainen = taustat->button(1)->grab().toImage();
        const QImage toinen = taustat->button(2)->grab().toImage();
        QVERIFY(ensimmainen.pixel(2, 2) != toinen.pixel(2, 2) || ensimmainen.pixel(1, 1) != toinen.pixel(1, 1));
        // Once a picture is chosen, its button alone is marked.
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.sisus().DBGrid1()->setFocus();
        paina(Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(taustat->button(3)->value(), 1);
        QCOMPARE(merkitty(3), 1);
        QCOMPARE(merkitty(1), 0);
        paina(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(merkitty(1), 1);
        QCOMPARE(merkitty(3), 0);
    }

    void toolbarsForAssistiveTechnology()
    {
        QAccessibleInterface* t2 = QAccessible::queryAccessibleInterface(f.sisus().Toolbar2());
        QCOMPARE(t2->role(), QAccessible::ToolBar);
        QCOMPARE(t2->childCount(), 9); // the separators are not there
        for (int i = 0; i < t2->childCount(); ++i) {
            // A and B (the second and third) are a choice; the rest commands.
            QCOMPARE(t2->child(i)->role(), i == 1 || i == 2 ? QAccessible::RadioButton : QAccessible::Button);
            QCOMPARE(t2->indexOfChild(t2->child(i)), i);
        }
        QCOMPARE(t2->child(8)->text(QAccessible::Name), QStringLiteral("Sulje Viikkari"));
        QCOMPARE(t2->child(8)->text(QAccessible::Description),
                 QStringLiteral("Poistutaan lukujärjestyksestä (Ctrl+Q)"));
        // The description adds the key to the name, not the name again.
        QCOMPARE(t2->child(0)->text(QAccessible::Description), QStringLiteral("Vaihdetaan käyttäjää (Alt+K)"));
        QCOMPARE(t2->child(3)->text(QAccessible::Name), QStringLiteral("Leikkaa tekstiä"));
        QCOMPARE(t2->child(3)->text(QAccessible::Description), QStringLiteral("Ctrl+X"));
        QAccessibleInterface* t1 = QAccessible::queryAccessibleInterface(f.sisus().Toolbar1());
        QCOMPARE(t1->childCount(), 6);
        const QStringList nimet{"Taustakuva 1: taivas", "Taustakuva 2: niitty",      "Taustakuva 3: auringonlasku",
                                "Taustakuva 4: meri",   "Taustakuva 5: tähtitaivas", "Taustakuva 6: ruutupaperi"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(t1->child(i)->text(QAccessible::Name), nimet[i]);
            QCOMPARE(t1->child(i)->text(QAccessible::Description),
                     QStringLiteral("Täältä vaihdetaan taustakuvaa (Ctrl+%1)").arg(i + 1));
            // The pictures are a choice of six: the user's one checked.
            QCOMPARE(t1->child(i)->role(), QAccessible::RadioButton);
            QVERIFY(t1->child(i)->state().checkable);
            QCOMPARE(t1->child(i)->state().checked, i == 0);
        }
        QAccessibleInterface* ikkuna = QAccessible::queryAccessibleInterface(f.w.get());
        QCOMPARE(ikkuna->role(), QAccessible::Window);
        QCOMPARE(ikkuna->text(QAccessible::Name), QStringLiteral("Lukujärjestys: TESTI"));
    }
    void gridForAssistiveTechnology()
    {
        QAccessibleInterface* g = QAccessible::queryAccessibleInterface(f.sisus().DBGrid1());
        QCOMPARE(g->role(), QAccessible::Table);
        QCOMPARE(g->text(QAccessible::Name), QStringLiteral("Lukujärjestys"));
        QVERIFY2(g->text(QAccessible::Description).startsWith(QStringLiteral("Käyttäjä TESTI, A-viikko.")),
                 qPrintable(g->text(QAccessible::Description)));
        QAccessibleTableInterface* t = g->tableInterface();
        QVERIFY(t);
        // Only the visible columns: the start time and the five days.
        QCOMPARE(t->columnCount(), 6);
        QCOMPARE(t->rowCount(), 14);
        QCOMPARE(t->columnDescription(1), QStringLiteral("Maanantai"));
        QCOMPARE(t->columnDescription(5), QStringLiteral("Perjantai"));
        QCOMPARE(t->rowDescription(1), QStringLiteral("8.00"));
        QCOMPARE(g->childCount(), 6 + 14 * 7);
        for (int i = 0; i < g->childCount(); ++i)
            QCOMPARE(g->indexOfChild(g->child(i)), i);

        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Keskiviikko='Äidinkieli' WHERE tunti=2"));
        paina(Qt::Key_A, Qt::AltModifier);
        QAccessibleInterface* solu = t->cellAt(1, 3);
        QVERIFY(solu && solu->tableCellInterface());
        QCOMPARE(solu->role(), QAccessible::Cell);
        QCOMPARE(solu->text(QAccessible::Name), QStringLiteral("Äidinkieli"));
        QCOMPARE(t->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("tyhjä"));
        const QList<QAccessibleInterface*> rivi = solu->tableCellInterface()->rowHeaderCells();
        QCOMPARE(rivi.size(), 1);
        QCOMPARE(rivi.first()->role(), QAccessible::RowHeader);
        QCOMPARE(rivi.first()->text(QAccessible::Name), QStringLiteral("8.00"));
        QCOMPARE(solu->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name),
                 QStringLiteral("Keskiviikko"));
        QCOMPARE(solu->tableCellInterface()->columnIndex(), 3);
        QCOMPARE(solu->tableCellInterface()->rowIndex(), 1);

        // The current cell is the selected one, focused while the grid is.
        paina(Qt::Key_Down);
        paina(Qt::Key_Right);
        paina(Qt::Key_Right);
        paina(Qt::Key_Right);
        QCOMPARE(t->selectedCellCount(), 1);
        QCOMPARE(t->selectedCells().first(), solu);
        QVERIFY(solu->state().selected && solu->state().focused);
        // With the focus in a toolbar it stays selected and is not focused.
        paina(Qt::Key_F6);
        QCOMPARE(fokus(), f.sisus().Toolbar1()->button(1));
        QVERIFY(solu->state().selected && !solu->state().focused);
        paina(Qt::Key_Escape);
        QCOMPARE(fokus(), f.sisus().DBGrid1());
        QVERIFY(solu->state().focused);

        // The open editor is in the table, named by its day and time.
        QTest::keyClicks(fokus(), QStringLiteral(" ja kirjasto"));
        QVERIFY(f.sisus().DBGrid1()->isEditing());
        QCOMPARE(g->childCount(), 6 + 14 * 7 + 1);
        QAccessibleInterface* alue = g->child(g->childCount() - 1);
        QCOMPARE(alue->childCount(), 1);
        QAccessibleInterface* editori = alue->child(0);
        QCOMPARE(editori->object(), fokus());
        QCOMPARE(editori->role(), QAccessible::EditableText);
        QCOMPARE(editori->text(QAccessible::Name), QStringLiteral("Keskiviikko 8.00"));
        QCOMPARE(editori->parent()->parent(), g);
        paina(Qt::Key_Escape);
        QCOMPARE(g->childCount(), 6 + 14 * 7);
    }

    void noObjectWithoutAName()
    {
        // The main window, with an editor open too: the window, the picture,
        // the grid (6 headers, 14 rows of a header and 6 cells), the two
        // toolbars with their 15 buttons, then the viewport and the editor.
        QStringList loydetyt;
        int kaytyja = 0;
        nimettomat(QAccessible::queryAccessibleInterface(f.w.get()), QString(), loydetyt, kaytyja);
        QCOMPARE(loydetyt, QStringList());
        QVERIFY2(kaytyja >= 1 + 1 + 1 + 104 + 2 + 15, qPrintable(QString::number(kaytyja)));
        paina(Qt::Key_Right);
        QTest::keyClicks(fokus(), QStringLiteral("Kuvis"));
        const int ennen = kaytyja;
        nimettomat(QAccessible::queryAccessibleInterface(f.w.get()), QString(), loydetyt, kaytyja);
        QCOMPARE(loydetyt, QStringList());
        QCOMPARE(kaytyja - ennen, ennen + 2);

        // The users dialog, with two users.
        testutil::addUser(f.db(), QStringLiteral("TOINEN"));
        bool auki = false;
        testutil::whenModal(QStringLiteral("fKayttaja"), [&](QWidget* w) {
            auki = true;
            QAccessibleInterface* d = QAccessible::queryAccessibleInterface(w);
            QCOMPARE(d->role(), QAccessible::Dialog);
            kaytyja = 0;
            nimettomat(d, QString(), loydetyt, kaytyja);
            QCOMPARE(loydetyt, QStringList());
            QVERIFY2(kaytyja >= 1 + 1 + 2 + 4, qPrintable(QString::number(kaytyja)));
            QTest::keyClick(w->findChild<toolkit::ListBox*>(QStringLiteral("List1")), Qt::Key_Escape);
        });
        paina(Qt::Key_K, Qt::AltModifier);
        QVERIFY(auki);
    }

    void marksStandOut()
    {
        // Drawn pixels: the current cell against the cell beside it, and the
        // cell's text colour on it.
        const QImage kuva = f.sisus().DBGrid1()->viewport()->grab().toImage();
        const QRect nykyinen = f.sisus().DBGrid1()->visualRect(f.sisus().DBGrid1()->currentIndex());
        const QRect viereinen = f.sisus().DBGrid1()->visualRect(f.sisus().DBGrid1()->model()->index(0, 4));
        const QColor tausta = kuva.pixelColor(nykyinen.right() - 3, nykyinen.bottom() - 3);
        QVERIFY2(kontrasti(tausta, kuva.pixelColor(viereinen.center())) >= 3.0, qPrintable(tausta.name()));
        QVERIFY(kontrasti(tausta, f.sisus().DBGrid1()->palette().color(QPalette::HighlightedText)) >= 4.5);
        // While it is edited the mark stays a frame round the editor.
        paina(Qt::Key_Right);
        QTest::keyClicks(fokus(), QStringLiteral("x"));
        const QImage muokattava = f.sisus().DBGrid1()->viewport()->grab().toImage();
        const QRect solu = f.sisus().DBGrid1()->visualRect(f.sisus().DBGrid1()->currentIndex());
        QVERIFY(kontrasti(muokattava.pixelColor(solu.left(), solu.center().y()), Qt::white) >= 3.0);
        QVERIFY(fokus()->geometry().width() < solu.width());
        // The pressed frame, two pixels of the mark colour, stands out from
        // the toolbar's band.
        const auto* palkki = f.sisus().Toolbar2();
        const QImage nappi = this->nappi("A")->grab().toImage();
        const qreal s = nappi.devicePixelRatio();
        for (int x : {0, 1}) {
            const QColor reuna = nappi.pixelColor(int(x * s), int(10 * s));
            QCOMPARE(reuna.rgb(), palkki->markColour().rgb());
            QVERIFY2(kontrasti(reuna, palkki->bandColour()) >= 3.0, qPrintable(reuna.name()));
        }
        const QImage vapaa = this->nappi("B")->grab().toImage();
        QVERIFY(vapaa.pixelColor(int(1 * s), int(10 * s)) != nappi.pixelColor(int(1 * s), int(10 * s)));
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
