// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/aineidenvarit.h"

#include "timetable/asetukset.h"
#include "timetable/features/nakyma.h"
#include "timetable/features/varit.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "users/shared.h"

// Keeps the colour switch of one user and gives each cell text its colour, worked out by
// aineenVari() once and then taken from a cache. lue() loads the switch, vaihda() flips and stores
// it, and both emit vaihtui().
Aineidenvarit::Aineidenvarit(Nakyma& nakyma, QObject* parent) : QObject(parent), m_nakyma(nakyma) {}

void Aineidenvarit::lue(std::int32_t kid)
{
    // Set before the read, so that a failed read does not leave the previous user's choice in
    // force.
    m_paalla = true;
    toolkit::passOver([&] { m_paalla = lueAsetus(kid, asetus::varit) != asetus::varitPois; });
    emit vaihtui(m_paalla);
}

void Aineidenvarit::vaihda()
{
    m_paalla = !m_paalla;
    emit vaihtui(m_paalla);
    m_nakyma.ruudukko().refreshLooks();
    // Without a user or a database the switch still works on screen; it is just not stored.
    if (const std::int32_t kid = m_nakyma.naytettyKayttaja(); kid != 0 && kanta)
        toolkit::passOver(
            [&] { kirjoitaAsetus(kid, asetus::varit, m_paalla ? asetus::varitPaalla : asetus::varitPois); });
}

QColor Aineidenvarit::vari(const QString& teksti) const
{
    if (!m_paalla)
        return QColor();
    if (const auto loydetty = m_loydetyt.constFind(teksti); loydetty != m_loydetyt.constEnd())
        return *loydetty;
    // A week holds a hundred texts or so: many more are of weeks gone.
    if (m_loydetyt.size() >= 1024)
        m_loydetyt.clear();
    const QColor v = aineenVari(teksti);
    m_loydetyt.insert(teksti, v);
    return v;
}
