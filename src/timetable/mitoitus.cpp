// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's size: the size it opens at, and the layout that follows
// the window.
#include "timetable/fviikkari.h"

#include "timetable/sarakkeet.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/picture.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMenuBar>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace
{

// The laid-out client area, the smallest the window gets.
constexpr double pieninLeveys = 9585;
constexpr double pieninKorkeus = 6735;
// The grid's margins.
constexpr double ruudukkoVasen = 540;
constexpr double ruudukkoYla = 960;
constexpr double ruudukkoOikea = pieninLeveys - 540 - 8595;
constexpr double ruudukkoAla = pieninKorkeus - 960 - 4815;
// The toolbars' distance from the lower edge, and the command toolbar's left
// edge from the right edge.
constexpr double tyokalutAlareunasta = pieninKorkeus - 5940;
constexpr double komennotOikeasta = pieninLeveys - 5460;

} // namespace

QSize fViikkari::oletusKoko() const
{
    const QSize pienin(toolkit::px(pieninLeveys), toolkit::px(pieninKorkeus));
    const QRectF alue = toolkit::availableScreenTwips();
    if (alue.isEmpty())
        return pienin + QSize(0, valikkorivinKorkeus());
    // The frame as far as it is known before the window is on screen.
    const int kehysL = toolkit::px(outerWidthTwips()) - width();
    const int kehysK = toolkit::px(outerHeightTwips()) - height();
    const int mahtuuL = toolkit::px(alue.width()) - kehysL;
    // The menu bar comes on top of the laid-out height.
    const int valikko = valikkorivinKorkeus();
    const int mahtuuK = toolkit::px(alue.height()) - kehysK - valikko;

    // Rows of two lines of text, and never lower than the laid-out height.
    const QFontMetrics fm(DBGrid1->font());
    const int rivi = std::max(toolkit::px(asettelu::rivinKorkeus), 2 * fm.lineSpacing() + 6);
    const int otsake = std::max(DBGrid1->horizontalHeader()->sizeHint().height(), fm.height() + 8);
    const int tarve =
        toolkit::px(ruudukkoYla) + toolkit::px(ruudukkoAla) + 2 * DBGrid1->frameWidth() + otsake + 14 * rivi;

    int korkeus = std::min(tarve, mahtuuK);
    int leveys = static_cast<int>(std::lround(korkeus * pieninLeveys / pieninKorkeus));
    if (tarve > mahtuuK)
        leveys = mahtuuL; // a small screen: as large as fits
    leveys = std::clamp(leveys, pienin.width(), std::max(pienin.width(), mahtuuL));
    korkeus = std::max(korkeus, pienin.height());
    return QSize(leveys, korkeus + valikko);
}

void fViikkari::sijoitteleOhjaimet()
{
    // The laid-out client area lies below the menu bar.
    const QRect alue = asiakasalue();
    if (Valikkorivi)
        Valikkorivi->setGeometry(0, 0, width(), alue.top());
    const double l = toolkit::twips(alue.width());
    const double k = toolkit::twips(alue.height());
    const auto sijoita = [&](QWidget* w, double vasen, double yla, double leveys, double korkeus) {
        w->setGeometry(toolkit::pxRect(vasen, yla, leveys, korkeus).translated(0, alue.top()));
    };
    Image1->setGeometry(alue);
    sijoita(DBGrid1, ruudukkoVasen, ruudukkoYla, l - ruudukkoVasen - ruudukkoOikea, k - ruudukkoYla - ruudukkoAla);
    sijoita(Toolbar1, 540, k - tyokalutAlareunasta, 2175, 420);
    sijoita(Toolbar2, l - komennotOikeasta, k - tyokalutAlareunasta, 3675, 420);
    // The week label in the band above the grid, at its left edge.
    if (Viikkomerkki1) {
        const QSize koko = Viikkomerkki1->sizeHint();
        Viikkomerkki1->setGeometry(toolkit::px(ruudukkoVasen),
                                   alue.top() + std::max(0, (toolkit::px(ruudukkoYla) - koko.height()) / 2),
                                   koko.width(), koko.height());
    }
    // The status line below the toolbars and their bands, as wide as the grid.
    int ylla = alue.top() + toolkit::px(k - tyokalutAlareunasta + 420) + 1;
    for (const toolkit::Toolbar* t : {Toolbar1, Toolbar2})
        if (t->band())
            ylla = std::max(ylla, t->band()->geometry().bottom() + 2);
    const int korkeus = std::min(Tilarivi1->fontMetrics().height() + 4, height() - ylla - 1);
    Tilarivi1->sijoita(
        QRect(toolkit::px(ruudukkoVasen), ylla, toolkit::px(l - ruudukkoVasen - ruudukkoOikea), std::max(0, korkeus)));
}

void fViikkari::resizeEvent(QResizeEvent* event)
{
    toolkit::Form::resizeEvent(event);
    sijoitteleOhjaimet();
}
