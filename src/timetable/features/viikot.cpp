// SPDX-License-Identifier: GPL-3.0-or-later
// The current week: the command that tells it, the setting that keeps it,
// and the week that the start and a change of user show.
#include "timetable/features/viikot.h"

#include "store/settings.h"
#include "timetable/fviikkari.h"

namespace {

const QString viikkoAsetus = QStringLiteral("A-viikot");
const QString parilliset = QStringLiteral("parilliset");
const QString parittomat = QStringLiteral("parittomat");

QDate tanaan(const std::function<QDateTime()>& kello)
{
    return (kello ? kello() : QDateTime::currentDateTime()).date();
}

} // namespace

std::int16_t kalenterinViikko(const QDate& paiva, int aPariteetti)
{
    return paiva.weekNumber() % 2 == aPariteetti ? 1 : 2;
}

int aViikkojenPariteetti(const QDate& paiva, std::int16_t vko)
{
    const int p = paiva.weekNumber() % 2;
    return vko == 1 ? p : 1 - p;
}

std::optional<int> fViikkari::aViikkojenPariteetti(std::int32_t kid) const
{
    if (!kanta || kid == 0)
        return std::nullopt;
    try {
        const QString arvo = store::readSetting(*kanta, kid, viikkoAsetus);
        if (arvo == parilliset)
            return 0;
        if (arvo == parittomat)
            return 1;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::int16_t fViikkari::aloitusviikko(std::int32_t kid)
{
    if (const std::optional<int> p = aViikkojenPariteetti(kid))
        return kalenterinViikko(tanaan(kello), *p);
    return 1;
}

void fViikkari::asetaTamaViikko(std::int16_t vko)
{
    // For the user whose week is on screen.
    if (m_naytettyKid == 0 || !kanta)
        return;
    const int p = ::aViikkojenPariteetti(tanaan(kello), vko);
    store::writeSetting(*kanta, m_naytettyKid, viikkoAsetus, p == 0 ? parilliset : parittomat);
    paivitaKuvaus();
}

void fViikkari::unohdaViikot()
{
    if (m_naytettyKid == 0 || !kanta)
        return;
    store::removeSetting(*kanta, m_naytettyKid, viikkoAsetus);
    paivitaKuvaus();
}
