// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way round the window: F6 (Shift+F6 backwards, both in the
// command table) between the grid and the two toolbars, Esc from a toolbar
// back to the grid.
#include "timetable/fviikkari.h"

#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/toolbar.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>

void fViikkari::rakennaNappaimet()
{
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
