// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings that the timetable keeps for each user beyond the users' and the weeks'
// tables (in asetukset, through kanta), each with its name, its values and
// its default, written here once.
#include <QString>

#include <cstdint>

struct Asetus {
    QString nimi;
    QString oletus; // what reading gives when nothing is stored
};

namespace asetus
{

// The subjects' colours: "päällä" or "pois".
inline const Asetus varit{QStringLiteral("värit"), QStringLiteral("päällä")};
inline const QString varitPaalla = QStringLiteral("päällä");
inline const QString varitPois = QStringLiteral("pois");

// The grid's text size in percent.
inline const Asetus suurennus{QStringLiteral("suurennus"), QStringLiteral("100")};

// Which weeks are A weeks: "parilliset" or "parittomat" (ISO week numbers);
// nothing until the user has told it.
inline const Asetus aViikot{QStringLiteral("A-viikot"), QString()};
inline const QString parilliset = QStringLiteral("parilliset");
inline const QString parittomat = QStringLiteral("parittomat");

} // namespace asetus

// Through kanta; failures of the store pass to the caller.
QString lueAsetus(std::int32_t kid, const Asetus& asetus);
void kirjoitaAsetus(std::int32_t kid, const Asetus& asetus, const QString& arvo);
void poistaAsetus(std::int32_t kid, const Asetus& asetus);
