// SPDX-License-Identifier: GPL-3.0-or-later
// A and B weeks by the calendar.
#include "timetable/features/viikot.h"
#include "timetable/tekstit.h"

#include "timetable/asetukset.h"
#include "timetable/features/nakyma.h"
#include "timetable/features/tilarivi.h"
#include "toolkit/clock.h"
#include "toolkit/guard.h"
#include "users/shared.h"

// Turns ISO week numbers into A and B weeks and keeps each user's choice of which is which. The
// choice is stored as a setting naming even or odd weeks, read back as parity 0 or 1, and combined
// with the clock's date to give a letter. The commands act on the user whose week is on screen,
// and muuttui tells listeners to read the setting again.
std::int16_t kalenterinViikko(const QDate& paiva, int aPariteetti)
{
    // With parity 0, week 52 gives 1 (A) and week 53 gives 2 (B).
    return paiva.weekNumber() % 2 == aPariteetti ? 1 : 2;
}

int aViikkojenPariteetti(const QDate& paiva, std::int16_t vko)
{
    const int p = paiva.weekNumber() % 2;
    // If week 53 is called B, p is 1 and the A weeks are the even ones, 0.
    return vko == 1 ? p : 1 - p;
}

Viikot::Viikot(Nakyma& nakyma, Paaikkuna& paaikkuna, Tilarivi& tilarivi, QObject* parent)
    : QObject(parent), m_nakyma(nakyma), m_paaikkuna(paaikkuna), m_tilarivi(tilarivi)
{
}

std::optional<int> Viikot::aViikkojenPariteetti(std::int32_t kid) const
{
    if (!kanta || kid == 0)
        return std::nullopt;
    try {
        const QString arvo = lueAsetus(kid, asetus::aViikot);
        if (arvo == asetus::parilliset)
            return 0;
        if (arvo == asetus::parittomat)
            return 1;
    } catch (const std::exception&) {
    }
    // A missing setting, an unknown value and a failed read all end here as "not told".
    return std::nullopt;
}

std::int16_t Viikot::aloitusviikko(std::int32_t kid) const
{
    if (const std::optional<int> p = aViikkojenPariteetti(kid))
        return kalenterinViikko(m_nakyma.kello().today(), *p);
    return 1;
}

void Viikot::asetaTamaViikko(std::int16_t vko)
{
    // For the user whose week is on screen.
    const std::int32_t kid = m_nakyma.naytettyKayttaja();
    if (kid == 0 || !kanta)
        return;
    // The :: is needed: the member of the same name hides the free function.
    const int p = ::aViikkojenPariteetti(m_nakyma.kello().today(), vko);
    kirjoitaAsetus(kid, asetus::aViikot, p == 0 ? asetus::parilliset : asetus::parittomat);
    // Sent after the write, so that listeners reading the setting get the new value.
    emit muuttui();
}

void Viikot::unohda()
{
    const std::int32_t kid = m_nakyma.naytettyKayttaja();
    if (kid == 0 || !kanta)
        return;
    poistaAsetus(kid, asetus::aViikot);
    emit muuttui();
}

void Viikot::tamaViikko(std::int16_t vko)
{
    // Stored before the week is fetched, so the calendar already agrees when the grid changes.
    asetaTamaViikko(vko);
    const std::int32_t kid = m_nakyma.naytettyKayttaja();
    if (kid == 0)
        return;
    // The week said to be this one is shown, and the status line says so.
    if (m_nakyma.naytettyViikko() != vko)
        toolkit::passOver([&] { m_paaikkuna.haeLukkari(kid, vko); });
    const QDate tanaan = m_nakyma.kello().today();
    const QString viesti = timetable::Tekstit::tr("Tämä viikko (viikko %1) on %2-viikko: se näkyy nyt.")
                               .arg(tanaan.weekNumber())
                               .arg(vko == 2 ? QLatin1Char('B') : QLatin1Char('A'));
    m_tilarivi.ilmoita(viesti);
    m_nakyma.sano(viesti);
}
