// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/asetukset.h"

#include "store/settings.h"
#include "users/shared.h"

// Reads, writes and removes one user's setting by its name in the store behind kanta, which must
// be set before any of these calls.
QString lueAsetus(std::int32_t kid, const Asetus& asetus)
{
    return store::readSetting(*kanta, kid, asetus.nimi, asetus.oletus);
}

void kirjoitaAsetus(std::int32_t kid, const Asetus& asetus, const QString& arvo)
{
    store::writeSetting(*kanta, kid, asetus.nimi, arvo);
}

void poistaAsetus(std::int32_t kid, const Asetus& asetus)
{
    store::removeSetting(*kanta, kid, asetus.nimi);
}
