// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/aineidenvarit.h"

#include "timetable/asetukset.h"
#include "timetable/features/nakyma.h"
#include "timetable/features/varit.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "users/shared.h"

Aineidenvarit::Aineidenvarit(Nakyma& nakyma, QObject* parent) : QObject(parent), m_nakyma(nakyma) {}

void Aineidenvarit::lue(std::int32_t kid)
{
    m_paalla = true;
    toolkit::passOver([&] { m_paalla = lueAsetus(kid, asetus::varit) != asetus::varitPois; });
    emit vaihtui(m_paalla);
}

void Aineidenvarit::vaihda()
{
    m_paalla = !m_paalla;
    emit vaihtui(m_paalla);
    m_nakyma.ruudukko().refreshLooks();
    if (const std::int32_t kid = m_nakyma.naytettyKayttaja(); kid != 0 && kanta)
        toolkit::passOver(
            [&] { kirjoitaAsetus(kid, asetus::varit, m_paalla ? asetus::varitPaalla : asetus::varitPois); });
}

QColor Aineidenvarit::vari(const QString& teksti) const
{
    return m_paalla ? aineenVari(teksti) : QColor();
}
