// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way to the toolbar commands: a key for each command, and
// F6 (Shift+F6 backwards) between the grid and the two toolbars.
#include "timetable/fviikkari.h"

#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/toolbar.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>

namespace {

// The keys leave the grid's own alone: its editing keys (F2, Enter, Esc,
// Tab, the arrows, Home, End, Backspace, Delete) and Ctrl+X, Ctrl+C and
// Ctrl+V, which are what the three clipboard buttons send anyway.
struct Nappain {
    const char* nappi;
    const char* nappaimet;
    bool oma; // false: the grid's own key, only named
};

const Nappain komennot[] = {
    {"Kayttaja", "Alt+K", true}, {"A", "Alt+A", true},       {"B", "Alt+B", true},
    {"Leikkaa", "Ctrl+X", false}, {"Kopioi", "Ctrl+C", false}, {"Liita", "Ctrl+V", false},
    {"Tulosta", "Ctrl+P", true},  {"Ohje", "F1", true},        {"Sulje", "Ctrl+Q", true},
};

} // namespace

void fViikkari::rakennaNappaimet()
{
    auto liita = [this](toolkit::ToolbarButton* b, const QString& nappaimet, bool oma) {
        b->setShortcutText(nappaimet);
        if (!oma)
            return;
        auto* s = new QShortcut(QKeySequence(nappaimet, QKeySequence::PortableText), this);
        s->setAutoRepeat(false);
        // Exactly what a click on the button does.
        connect(s, &QShortcut::activated, b, &QAbstractButton::click);
    };
    for (const Nappain& n : komennot)
        liita(Toolbar2->button(QString::fromLatin1(n.nappi)), QString::fromLatin1(n.nappaimet), n.oma);
    for (int i = 1; i <= 6; ++i)
        liita(Toolbar1->button(i), QStringLiteral("Ctrl+%1").arg(i), true);
    // The print button has a second way in, to choose the printer after a
    // preview (Ctrl+Shift+P, or the button with Shift held): its tip says so.
    if (toolkit::ToolbarButton* tulosta = Toolbar2->button(QStringLiteral("Tulosta")))
        tulosta->setToolTip(tulosta->toolTip().chopped(1) + QStringLiteral("; esikatselu Ctrl+Vaihto+P)"));

    auto* eteen = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(eteen, &QShortcut::activated, this, [this] { vaihdaAluetta(+1); });
    auto* taakse = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(taakse, &QShortcut::activated, this, [this] { vaihdaAluetta(-1); });
    // Esc on a toolbar goes back to the grid.
    for (toolkit::Toolbar* t : {Toolbar1, Toolbar2}) {
        auto* takaisin = new QShortcut(QKeySequence(Qt::Key_Escape), t);
        takaisin->setContext(Qt::WidgetWithChildrenShortcut);
        connect(takaisin, &QShortcut::activated, this, [this] { DBGrid1->setFocus(Qt::ShortcutFocusReason); });
    }
}

void fViikkari::vaihdaAluetta(int suunta)
{
    // The grid (with its editor), the background toolbar, the command toolbar.
    const QWidget* nyt = QApplication::focusWidget();
    int alue = 0;
    if (nyt && Toolbar1->isAncestorOf(nyt))
        alue = 1;
    else if (nyt && Toolbar2->isAncestorOf(nyt))
        alue = 2;
    for (int i = 0; i < 3; ++i) {
        alue = (alue + suunta + 3) % 3;
        if (alue == 0) {
            DBGrid1->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        toolkit::Toolbar* t = alue == 1 ? Toolbar1 : Toolbar2;
        if (t->isVisible() && t->focusButton()) {
            t->focusButtons();
            return;
        }
    }
}
