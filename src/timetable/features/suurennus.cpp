// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/suurennus.h"

#include "timetable/asetukset.h"
#include "timetable/features/nakyma.h"
#include "timetable/sarakkeet.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/twips.h"
#include "users/shared.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

constexpr int askeleet[] = {70, 80, 90, 100, 110, 125, 150, 175, 200};

} // namespace

void Suurennus::aseta(int prosentti)
{
    // Within the steps before any arithmetic: a stored value may be any
    // number (INT_MIN overflowed the distance to a step).
    prosentti = std::clamp(prosentti, askeleet[0], askeleet[std::size(askeleet) - 1]);
    const int* lahin = std::min_element(std::begin(askeleet), std::end(askeleet), [&](int a, int b) {
        return std::abs(a - prosentti) < std::abs(b - prosentti);
    });
    m_prosentti = *lahin;
    const double kerroin = m_prosentti / 100.0;
    toolkit::DBGrid& ruudukko = m_nakyma.ruudukko();
    const QFont perus = m_nakyma.ikkuna()->font();
    QFont f = perus;
    f.setPointSizeF(perus.pointSizeF() * kerroin);
    ruudukko.setFont(f);
    ruudukko.horizontalHeader()->setFont(f);
    ruudukko.setRowHeight(asettelu::rivinKorkeus * kerroin);
    // The time column is widened where the font would cut or break a start
    // time, also the bold one of the running lesson, drawn inside its frame
    // (the frame and the line inside it take up to 4 pixels at the left).
    const int kehys = 4;
    const int reunat =
        2 * (ruudukko.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &ruudukko) + 1) + 2 + kehys;
    QFont lihava = f;
    lihava.setBold(true);
    const double aika = toolkit::twips(QFontMetrics(lihava).horizontalAdvance(QStringLiteral("00.00")) + reunat);
    if (ruudukko.columnCount() > sarake::klo)
        ruudukko.column(sarake::klo).setWidth(std::max(asettelu::ajanLeveys * kerroin, aika));
}

void Suurennus::muuta(int suunta)
{
    int uusi = 100;
    if (suunta != 0) {
        const int* nyt = std::find(std::begin(askeleet), std::end(askeleet), m_prosentti);
        const auto i = std::clamp<std::ptrdiff_t>((nyt - std::begin(askeleet)) + (suunta > 0 ? 1 : -1), 0,
                                                  std::size(askeleet) - 1);
        uusi = askeleet[i];
    }
    if (uusi == m_prosentti)
        return;
    aseta(uusi);
    // The text size is a convenience: a file that will not take it costs
    // nothing but the remembering.
    toolkit::passOver([&] {
        if (kanta && kanta->isOpen() && kayttajaId != 0)
            kirjoitaAsetus(kayttajaId, asetus::suurennus, QString::number(m_prosentti));
    });
}

void Suurennus::lue(std::int32_t kid)
{
    aseta(lueAsetus(kid, asetus::suurennus).toInt());
}
